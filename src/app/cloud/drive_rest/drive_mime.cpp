/*
 * Maps a file name's extension to the MIME type announced when an upload session opens and sent
 * again with the bytes.
 */
#include "cloud/drive_rest/drive_mime.h"

#include <QFileInfo>

namespace lumivare {

QString driveMimeType(const QString &path)
{
    // Only the part after the last dot counts, in any case: "a.b.JPG" gives "jpg". The file is not
    // opened.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"jpg" || extension == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (extension == u"png")
        return QStringLiteral("image/png");
    if (extension == u"tif" || extension == u"tiff")
        return QStringLiteral("image/tiff");
    if (extension == u"webp")
        return QStringLiteral("image/webp");
    if (extension == u"raf")
        return QStringLiteral("image/x-fuji-raf");
    if (extension == u"mp4")
        return QStringLiteral("video/mp4");
    if (extension == u"mov")
        return QStringLiteral("video/quicktime");
    return QStringLiteral("application/octet-stream");
}

} // namespace lumivare
