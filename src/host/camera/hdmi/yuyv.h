#pragma once

#include <QImage>
#include <QRect>

namespace lumivare::host {

// Converts the area of a YUYV picture (limited-range BT.601, as UVC cards send it) into the
// target, a Format_RGB32 image of the area's size. The caller has checked that the area lies
// inside the picture.
void yuyvToRgb32(const uchar *picture, qsizetype bytesPerLine, const QRect &area, QImage &target);

} // namespace lumivare::host
