/*
 * Paints a picture fitted to the widget and then transformed by a shared ZoomController. Wheel,
 * drag and pinch input becomes zoomAround or panBy, and both end in apply, which limits the offset
 * and writes to the controller. The controller's changed signal brings the repaint, so changes
 * made elsewhere show here too. The controller is not owned and may disappear; input then changes
 * nothing and the picture is drawn untransformed.
 */
#include "ui/viewer/zoom_area.h"

#include "ui/viewer/fit_image.h"
#include "ui/viewer/zoom_controller.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

namespace {

// One wheel notch (120) zooms by about a fifth.
constexpr double kWheelZoomPerUnit = 1.0015;

} // namespace

ZoomArea::ZoomArea(ZoomController &zoom, QWidget *parent) : QWidget(parent), zoom_(&zoom)
{
    setObjectName(QStringLiteral("viewer-zoom"));
    grabGesture(Qt::PinchGesture);
    connect(&zoom, &ZoomController::changed, this, qOverload<>(&QWidget::update));
}

void ZoomArea::setImage(const QImage &image)
{
    // Equal cache keys mean the same pixel data, so a repeated call with the same picture causes
    // no repaint.
    if (image_.cacheKey() == image.cacheKey())
        return;
    image_ = image;
    update();
}

// The offset limits depend on the clamped scale: at width 400 and scale 2, x may run from -400 to
// 0, and at scale 1 it can only be 0.
void ZoomArea::apply(double scale, QPointF offset)
{
    if (!zoom_)
        return;
    const double s = std::clamp(scale, ZoomController::kMinScale, ZoomController::kMaxScale);
    // The scaled layout must keep covering the area: its left edge at most 0, its right edge at
    // least the width.
    const double x = std::clamp(offset.x(), width() * (1 - s), 0.0);
    const double y = std::clamp(offset.y(), height() * (1 - s), 0.0);
    zoom_->set(s, QPointF(x, y));
}

void ZoomArea::zoomAround(double factor, QPointF anchor)
{
    // Written this way round, the test also rejects NaN.
    if (!zoom_ || !(factor > 0))
        return;
    const double old = zoom_->scale();
    // Clamped before the ratio is taken; with the raw factor, the picture would drift at the scale
    // limits. From scale 1 and offset 0, factor 2 around x = 100 gives offset -100, and 100 * 2 -
    // 100 is 100 again.
    const double next = std::clamp(old * factor, ZoomController::kMinScale, ZoomController::kMaxScale);
    apply(next, anchor - (anchor - zoom_->offset()) * (next / old));
}

void ZoomArea::panBy(QPointF delta)
{
    if (zoom_)
        apply(zoom_->scale(), zoom_->offset() + delta);
}

bool ZoomArea::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomAround(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is the change since the last event: 0.05 means a factor of 1.05.
            zoomAround(1 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void ZoomArea::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (zoom_)
        painter.setTransform(zoom_->transform());
    painter.drawImage(fitImage(image_.size(), size()), image_);
}

void ZoomArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragFrom_ = event->position();
}

void ZoomArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragFrom_)
        return;
    panBy(event->position() - *dragFrom_);
    dragFrom_ = event->position();
}

void ZoomArea::mouseReleaseEvent(QMouseEvent *)
{
    dragFrom_.reset();
}

void ZoomArea::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The power makes opposite turns cancel out: a notch up gives about 1.197, a notch down
        // about 0.835.
        zoomAround(std::pow(kWheelZoomPerUnit, event->angleDelta().y()), event->position());
    } else {
        const QPoint pixels = event->pixelDelta();
        // Devices without pixel deltas report a null point; a notch of 120 then pans by 30 pixels.
        panBy(pixels.isNull() ? QPointF(event->angleDelta()) / 4 : QPointF(pixels));
    }
    event->accept();
}

void ZoomArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size moves the offset limits, so the current offset is clamped again.
    if (zoom_)
        apply(zoom_->scale(), zoom_->offset());
}

} // namespace lumivare::ui
