#pragma once
// Synthetic frame images for the slot-frame tests.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace lumivare::testing {

// An opaque image of the colour with the rectangles painted in their own colours (alpha included).
inline QImage frameImage(QSize size, QColor base, const QList<std::pair<QRect, QColor>> &areas)
{
    QImage image(size, QImage::Format_RGBA8888);
    image.fill(base);
    for (const auto &[rect, colour] : areas)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                image.setPixelColor(x, y, colour);
    return image;
}

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray rgbaBytes(const QImage &image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    for (int y = 0; y < rgba.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
    return bytes;
}

inline const QColor kClear(0, 0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kInk(30, 60, 120);

} // namespace lumivare::testing
