#pragma once
// The pixels of a decoded frame image in the form the slot search reads.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>

namespace lumivare {

// The rows of an RGBA8888 image back to back, without the padding QImage may keep.
QByteArray packedRgba(const QImage &rgba);

// The indices of the slots the image covers (solidSlots), the slot rectangles multiplied by
// `factor` to the image's own size; none for an image that does not convert to RGBA.
QList<int> coveredSlots(const QImage &image, const QList<QRectF> &slotRects, double factor);

} // namespace lumivare
