#pragma once
// Light copies for upload: a JPEG of at most 1600 pixels on its long side that the Drive
// uploader queues before the full file. Made in a one-off background task, so the UI thread
// decodes nothing; kept in the user's private cache folder (mode 0700).

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class LightCopy {
public:
    LightCopy() = delete;

    static constexpr int kLongSide = 1600;
    static constexpr int kQuality = 82;

    // Writes the light copy of the source at the destination in a background task; the
    // destination, or none when no copy was written (which is no error for the uploader).
    static QCoro::Task<std::optional<QString>> make(QString source, QString destination);

    // <private cache>/light-copies/<key>/<e or o>_<stem>.jpg. The key is made from the source's
    // full path, so two photos never share a copy, not even ones that differ only in their
    // extension or in case; the file name stays the one Drive and the order page show.
    static QString destFor(const QString &source, bool edited);
    // "e_<stem>.jpg" for an edited copy, "o_<stem>.jpg" for an original shot.
    static QString nameFor(const QString &source, bool edited);
    // The base name without extension, one trailing edit marker ("-edited (2)", " Edit", ...)
    // removed, in lower case.
    static QString stemOf(const QString &path);
    // The folder key: a stable 64-bit hash of the absolute path, in base 36.
    static QString folderKey(const QString &source);

    // The copy itself, on the calling thread: the destination, or none (logged with "[light] ").
    // An existing file at the destination is replaced once the new one is complete.
    static std::optional<QString> write(const QString &source, const QString &destination);
};

} // namespace lumivare
