/*
 * Converts a decoded frame image to tightly packed RGBA bytes and scales the slot rectangles to
 * match, so that the slot search can address pixels by index alone.
 */
#include "booth/frames/frame_image_pixels.h"

#include "booth/frames/slot_detection.h"

#include <cstring>

namespace lumivare {

QByteArray packedRgba(const QImage &rgba)
{
    // Every byte is overwritten by the row copies, so clearing is skipped. Widening before
    // multiplying keeps large images from overflowing int.
    QByteArray bytes(qsizetype(rgba.width()) * rgba.height() * 4, Qt::Uninitialized);
    const qsizetype row = qsizetype(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(bytes.data() + y * row, rgba.constScanLine(y), size_t(row));
    return bytes;
}

QList<int> coveredSlots(const QImage &image, const QList<QRectF> &slotRects, double factor)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull())
        return {};
    QList<QRectF> scaled;
    for (const QRectF &slot : slotRects)
        scaled.append(QRectF(slot.x() * factor, slot.y() * factor, slot.width() * factor, slot.height() * factor));
    return solidSlots(packedRgba(rgba), rgba.width(), rgba.height(), scaled);
}

} // namespace lumivare
