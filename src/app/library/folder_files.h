#pragma once
// The file work of the library, run on background threads: scanning the working folder,
// copying imported files in without overwriting, and the sidecar's atomic writes. Failures
// throw FileSystemError.

#include "library/sidecar.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace lumivare {

struct ScannedFile {
    QString path;
    QDateTime modified; // UTC
};

struct FolderScan {
    QString folder;
    QList<ScannedFile> files; // newest first
    SidecarContent sidecar;
};

// The folder as the library names it: absolute, cleaned, no trailing separator.
QString normalisedFolder(const QString &folder);

// Creates the folder with its parents when missing, reads its sidecar and lists the image files
// directly in it (links followed; subfolders and other files skipped) with their modification
// times, newest first.
FolderScan scanFolder(const QString &folder);

// Copies the file to the destination, which is created exclusively; false (and nothing written)
// when something already exists there. A partly written copy is removed.
bool copyExclusively(const QString &source, const QString &destination);

// Copies the file into the folder under its own name, or the first free of "stem-1.ext",
// "stem-2.ext", ...; returns the path written.
QString copyToUniquePath(const QString &source, const QString &folder);

// Keeps a copy of the file beside it as "<name>.bad", or the first free of "<name>.bad-1",
// "<name>.bad-2", ...; an earlier copy is never overwritten. Nothing to do when the file is gone.
void keepDamagedCopy(const QString &path);

// Replaces the file's content as a whole: the bytes go to a temporary file that is renamed over
// it once complete, so the file is never left half written.
void writeAtomically(const QString &path, const QByteArray &bytes);

} // namespace lumivare
