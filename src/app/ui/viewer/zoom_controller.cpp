/*
 * Holds the scale and offset that map a point p to p * scale + offset. Only the scale is limited
 * here; keeping the offset in range is up to the caller, which knows the area's size.
 */
#include "ui/viewer/zoom_controller.h"

#include <algorithm>

namespace lumivare::ui {

ZoomController::ZoomController(QObject *parent) : QObject(parent) {}

QTransform ZoomController::transform() const
{
    return QTransform(scale_, 0, 0, scale_, offset_.x(), offset_.y());
}

void ZoomController::set(double scale, QPointF offset)
{
    const double clamped = std::clamp(scale, kMinScale, kMaxScale);
    // An unchanged state emits nothing, so applying the same values again causes no repaint.
    if (clamped == scale_ && offset == offset_)
        return;
    scale_ = clamped;
    offset_ = offset;
    emit changed();
}

} // namespace lumivare::ui
