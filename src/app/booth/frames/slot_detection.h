#pragma once
// Finding the photo windows of a frame image and telling which windows the image covers. Pure
// pixel arithmetic on non-premultiplied RGBA rows (4 bytes a pixel, no padding); safe on any thread.

#include <QByteArray>
#include <QList>
#include <QRectF>

namespace lumivare {

struct SlotBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const SlotBox &) const = default;
    QRectF rect() const { return QRectF(x, y, w, h); }
};

// Past this many pixels with alpha below 16 the windows are the transparent areas; up to it the
// design is opaque and the windows are near-white areas that do not touch the border.
inline constexpr int kTransparentDesignPixels = 1000;

// The windows in reading order. Bytes shorter than width x height pixels give no windows.
QList<SlotBox> detectFrameSlots(const QByteArray &rgba, int width, int height);

// Reading order: rows top to bottom (a box joins the row of the box that opened it while its
// vertical centre lies within that box's span), left to right within a row.
QList<SlotBox> sortSlots(QList<SlotBox> boxes);

// The indices, in slot order, of the slots that the image covers: at least 130 of 144 samples
// over the slot's central 80 % have alpha above 200.
QList<int> solidSlots(const QByteArray &rgba, int width, int height, const QList<QRectF> &slotRects);

} // namespace lumivare
