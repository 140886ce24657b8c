/*
 * Reads a print file and decodes it no larger than the paper needs. Faults carry a kind and at
 * most a path, never user text. The pixel limit is worked out from the page and handed to the
 * decoder by the caller.
 */
#include "print/print_image.h"

#include "engine/pixels/image_checks.h"
#include "print/print_fault.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace lumivare {

QByteArray readPrintFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PrintFault(PrintFault::Kind::fileUnreadable, path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PrintFault(PrintFault::Kind::fileUnreadable, path);
    if (image_checks::isIncompleteJpeg(
            {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())}))
        throw PrintFault(PrintFault::Kind::fileDamaged, path);
    return bytes;
}

int printPixelLimit(PrintSize size)
{
    const QSizeF page = pagePoints(size);
    // Page sizes are in points, 72 to the inch: a longer side of 432 points is 6 inches and gives
    // 3600 pixels.
    return int(std::ceil(std::max(page.width(), page.height()) / 72.0 * 600.0));
}

QImage decodePrintImage(const QByteArray &bytes, int maxLongerSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The scaled size applies to the stored image, before the EXIF turn.
    const QSize stored = reader.size();
    // An EXIF quarter turn swaps the sides but keeps the longer one: 9000 x 6000 with a limit of
    // 3600 becomes 3600 x 2400. Smaller images are never enlarged.
    if (stored.isValid() && std::max(stored.width(), stored.height()) > maxLongerSide)
        reader.setScaledSize(stored.scaled(maxLongerSide, maxLongerSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        throw PrintFault(PrintFault::Kind::imageUnreadable);
    return image;
}

} // namespace lumivare
