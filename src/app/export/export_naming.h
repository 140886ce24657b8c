#pragma once
// File names of exported copies: the sequence name of a counter and the first name in a folder
// that no file holds yet.

#include <QString>

namespace lumivare::export_naming {

// "<prefix>_<number>", the number padded with zeros to at least four digits ("Session_0007").
// The prefix is typed by the user: it is made fit for a file name (safeName), so that the copy
// stays in the export folder, and a prefix with nothing left is "Session".
QString sequenceName(const QString &prefix, qint64 number);

// "<folder>/<name>.jpg", or the first free of "<name>-1.jpg", "<name>-2.jpg", ... when a file
// exists there.
QString freeJpegPath(const QString &folder, const QString &name);

// The base name of the file without its last extension ("IMG_1" of ".../IMG_1.jpg").
QString baseName(const QString &path);

// The extension of the file name with its dot, as written (".JPG"); empty without one.
QString extensionWithDot(const QString &path);

} // namespace lumivare::export_naming
