#pragma once
// One entry of the Drive upload queue and its stored text, and the identities under which
// uploaded files are remembered.

#include "cloud/drive/drive_transport.h"
#include "cloud/drive_target.h"

#include <QString>

#include <optional>

namespace lumivare {

struct DriveEntry {
    QString path;                              // "p": the file to upload
    std::optional<QString> key;                // "k": key of an edited copy; none for originals and light copies
    std::optional<QString> photo;              // "s": file name of the photo an edited copy belongs to
    std::optional<QString> photoFolder;        // "d": that photo's normalised folder (none in older entries)
    bool replace = false;                      // "r": replaces the photo's earlier uploaded edited copy
    bool small = false;                        // "l": a light copy for the order page
    std::optional<DriveTarget> target;         // "t"
    std::optional<DriveUploadSession> session; // "u" (address) and "ul" (length): the upload under way

    bool edited() const { return key.has_value(); }
    // Where "done" is remembered for it: the photo's folder (the file's own for originals) and
    // the key; older edited entries know no folder and are remembered by their key alone.
    QString identity() const;
    // The photo an edited copy belongs to: folder-qualified when the folder is known.
    std::optional<QString> photoIdentity() const;

    // A JSON object text, or the two older plain forms ("e:" key, line break, path; or a bare
    // path). Never fails: what cannot be read is taken as the path of an original.
    static DriveEntry parse(const QString &text);

    // {"p", "t"}; without a target the bare path.
    static QString originalText(const QString &path, const std::optional<DriveTarget> &target);
    // {"p", "l": 1, "t"}
    static QString smallCopyText(const QString &path, const DriveTarget &target);
    // {"k", "p", "s", "d", "r", "t"}, "t" left out without a target.
    static QString editedText(const QString &path, const QString &key, const QString &photoPath, bool replace,
                              const std::optional<DriveTarget> &target);
    // The entry text with its "t" replaced by the target, its other keys kept in their order.
    static QString withTarget(const QString &text, const DriveTarget &target);
    // The entry text with its upload session (none: without one), as a JSON object; the other
    // keys are kept in their order, also those of the two older plain forms.
    static QString withSession(const QString &text, const std::optional<DriveUploadSession> &session);
};

// The absolute, cleaned folder that holds the path.
QString folderOfFile(const QString &path);
// The file name, "|" and its length in bytes (0 for a missing file).
QString originalKey(const QString &path);
// folder + "/" + key; the key alone without a folder. Keys and file names hold no "/".
QString qualified(const QString &folder, const QString &key);

} // namespace lumivare
