#pragma once

#include <QByteArray>
#include <QString>

namespace lumivare::host {

// The outcome of saveShot: the absolute path of the written file, or the reason it was not written.
struct SavedShot {
    QString path;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Writes a photo from the camera into the folder (created when missing) under the last path
// component of the camera's name, never replacing a file: when the name is taken, "-1", "-2", ...
// goes before the extension (IMG.JPG, IMG-1.JPG, IMG-2.JPG). The file is created exclusively, so
// a file that appears meanwhile is never overwritten either. A failed write leaves no partial file.
SavedShot saveShot(const QByteArray &bytes, const QString &name, const QString &folder);

} // namespace lumivare::host
