/*
 * Converts pixels one at a time in fixed-point arithmetic scaled by 256, reading from the area's
 * offset in the source and writing from the target's origin.
 */
#include "host/camera/hdmi/yuyv.h"

#include <algorithm>

namespace lumivare::host {

namespace {

inline int channel(int value)
{
    // Strong colours overshoot either end, so the clamp comes after the shift.
    return std::clamp(value >> 8, 0, 255);
}

} // namespace

void yuyvToRgb32(const uchar *picture, qsizetype bytesPerLine, const QRect &area, QImage &target)
{
    for (int row = 0; row < area.height(); ++row) {
        const uchar *line = picture + qsizetype(area.y() + row) * bytesPerLine;
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(row));
        for (int column = 0; column < area.width(); ++column) {
            const int x = area.x() + column;
            // Two neighbours share one U and V: x 5 uses the group at byte 8 and its second luma,
            // byte 10.
            const uchar *pair = line + qsizetype(x & ~1) * 2; // Y0 U Y1 V
            const int luma = 298 * (pair[(x & 1) * 2] - 16) + 128;
            const int u = pair[1] - 128;
            const int v = pair[3] - 128;
            out[column] = qRgb(channel(luma + 409 * v), channel(luma - 100 * u - 208 * v), channel(luma + 516 * u));
        }
    }
}

} // namespace lumivare::host
