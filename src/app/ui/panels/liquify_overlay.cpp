/*
 * Turns mouse, touch and trackpad input into one kind of gesture update and applies the same rules
 * to all of them: one pointer paints, two or more zoom and pan the view. Each source calls begin,
 * then sends updates, then calls finish. Strokes and view changes go to the session's controller,
 * whose changed signal schedules a repaint. Painting reads the grid, the brush settings and the
 * hover point back and draws them over the photo's rectangle.
 */
#include "ui/panels/liquify_overlay.h"

#include "ui/panels/liquify_controller.h"
#include "ui/theme/studio_theme.h"
#include "ui/viewer/fit_image.h"

#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

namespace {

constexpr double kOuterWidth = 1.5;
constexpr double kInnerOpacity = 0.8;
const QColor kFrozenRed(229, 35, 35);

} // namespace

LiquifyOverlayState::LiquifyOverlayState(LiquifyController &controller) : controller_(&controller) {}

// finish() leaves the pointer count as it was, so after a pinch a single pointer could not paint
// again without this reset.
void LiquifyOverlayState::begin()
{
    pointerCount_ = 0;
}

void LiquifyOverlayState::update(const LiquifyGesture &gesture, QSizeF box, const std::function<QPointF(QPointF)> &norm)
{
    if (!controller_)
        return;
    if (gesture.pointers <= 1) {
        // A finger left over from a pinch paints nothing until every finger is up.
        if (pointerCount_ >= 2)
            return;
        pointerCount_ = 1;
        hover_ = gesture.focal;
        const QPointF point = norm(gesture.focal);
        // The update that starts a stroke also moves to the same point, so that first move carries
        // no movement.
        if (!stroking_) {
            stroking_ = true;
            controller_->start(point);
        }
        controller_->move(point);
        return;
    }
    // A second pointer ends the stroke, but the dabs it has made stay in the grid.
    endStroke();
    // Also true when a third finger joins or one of three lifts. Anchor and base scale are then
    // taken afresh, so that the view does not jump as the focal point shifts.
    if (gesture.pointers != pointerCount_)
        startPinch(gesture);
    pointerCount_ = gesture.pointers;
    hover_.reset();
    pinch(gesture, box);
}

void LiquifyOverlayState::finish()
{
    endStroke();
    // A pinch that ends at 1.01 returns to the whole photo, one that ends at 1.5 stays. The
    // identity check spares a changed() after strokes on an unzoomed view.
    if (controller_ && scale() < kSnapBelow && !controller_->view().isIdentity())
        controller_->setView(QMatrix4x4());
}

// Takes the longest of the matrix's three axis columns, comparing squares and drawing the root
// once. A view scaled by 2.5 in x and y gives 6.25, 6.25 and 1, hence 2.5. Without a controller it
// is 1.
double LiquifyOverlayState::scale() const
{
    if (!controller_)
        return 1;
    const QMatrix4x4 &view = controller_->view();
    double largest = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double x = view(0, axis), y = view(1, axis), z = view(2, axis);
        largest = std::max(largest, x * x + y * y + z * z);
    }
    return std::sqrt(largest);
}

void LiquifyOverlayState::startPinch(const LiquifyGesture &gesture)
{
    pinchAnchor_ = photoPoint(gesture);
    // Dividing out the gesture's own scale makes pinch() begin at the present zoom: at view scale
    // 2 and gesture scale 1.25 the base is 1.6, and 1.6 * 1.25 is 2 again.
    pinchBaseScale_ = gesture.scale > 0 ? scale() / gesture.scale : scale();
}

void LiquifyOverlayState::pinch(const LiquifyGesture &gesture, QSizeF box)
{
    const double s = std::clamp(pinchBaseScale_ * gesture.scale, kMinScale, kMaxScale);
    // Where the focal point shows under the present view. The new translation keeps the anchor
    // there: with an anchor at x = 100, scale 2 and q at 150, tx is -50, and 100 * 2 - 50 is 150.
    const QPointF q = controller_->view().map(photoPoint(gesture));
    // The scaled picture always covers the whole box: no edge of it comes into view.
    const double tx = std::clamp(q.x() - pinchAnchor_.x() * s, box.width() * (1 - s), 0.0);
    // In a box 300 high, ty at scale 2 stays between -300 and 0, and at scale 1 it can only be 0.
    // A scale below 1 would put the lower limit above the upper one, which std::clamp does not
    // allow.
    const double ty = std::clamp(q.y() - pinchAnchor_.y() * s, box.height() * (1 - s), 0.0);
    QMatrix4x4 view;
    // Translating before scaling means that points are scaled first and then shifted, so tx and ty
    // are in box units and are not magnified themselves.
    view.translate(float(tx), float(ty));
    view.scale(float(s), float(s), 1);
    controller_->setView(view);
}

void LiquifyOverlayState::endStroke()
{
    if (!stroking_)
        return;
    stroking_ = false;
    if (controller_)
        controller_->end();
}

LiquifyPainter::LiquifyPainter(const LiquifyController &controller, QRectF photo, std::optional<QPointF> hover,
                               QColor primary, double viewScale)
    : controller_(controller), photo_(photo), hover_(hover), primary_(std::move(primary)), viewScale_(viewScale)
{
}

void LiquifyPainter::paint(QPainter &painter) const
{
    if (photo_.isEmpty())
        return;
    if (controller_.showMask()) {
        const LiquifyField &field = controller_.field();
        const int columns = field.width(), rows = field.height();
        const std::span<const float> frozen = field.frozen();
        // Each cell's edges rounded to whole pixels, the next cell starting where this one ends:
        // the cells tile the photo with neither seams nor overlaps, which a see-through tint
        // would show as a grid of lines.
        const auto edge = [](double from, double length, int index, int count) {
            // A photo 10 pixels wide from 0 with 4 cells has its edges at 0, 3, 5, 8 and 10.
            return int(std::lround(from + length * index / count));
        };
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int row = 0; row < rows; ++row) {
            const int top = edge(photo_.top(), photo_.height(), row, rows);
            const int bottom = edge(photo_.top(), photo_.height(), row + 1, rows);
            for (int column = 0; column < columns; ++column) {
                const float value = frozen[size_t(row) * size_t(columns) + size_t(column)];
                if (value < kMaskFrom)
                    continue;
                const int left = edge(photo_.left(), photo_.width(), column, columns);
                const int right = edge(photo_.left(), photo_.width(), column + 1, columns);
                QColor tint = kFrozenRed;
                // A half frozen cell gets an alpha of 0.175; values above 1 are held at the full
                // 0.35.
                tint.setAlphaF(float(std::min(1.0f, value) * kMaskOpacity));
                painter.fillRect(QRect(left, top, right - left, bottom - top), tint);
            }
        }
    }
    if (hover_ && photo_.contains(*hover_)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // The radius is a fraction of the longer side: the default size 0.3 gives 0.067, which is
        // 67 pixels on a photo 1000 pixels long.
        const double reach = controller_.radius() * std::max(photo_.width(), photo_.height());
        // Thinner as the view grows: at scale 3 the pen is 0.5 wide, which the magnification
        // brings back to 1.5.
        painter.setPen(QPen(Qt::white, kOuterWidth / std::max(viewScale_, 1.0)));
        painter.drawEllipse(*hover_, reach, reach);
        QColor core = primary_;
        core.setAlphaF(float(kInnerOpacity));
        painter.setPen(QPen(core, 1));
        // Density 0 to 1 puts the core between 0.2 and 0.8 of the reach; the default 0.4 gives
        // 0.44.
        const double coreRadius = reach * (controller_.density() * 0.6 + 0.2);
        painter.drawEllipse(*hover_, coreRadius, coreRadius);
    }
}

LiquifyOverlay::LiquifyOverlay(LiquifyController &controller, QSize imageSize, QWidget *parent)
    : QWidget(parent), controller_(&controller), imageSize_(imageSize), state_(controller)
{
    setObjectName(QStringLiteral("liquify-overlay"));
    setCursor(Qt::CrossCursor);
    // Without tracking, move events come only while a button is held, and the brush ring would not
    // follow a resting mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    photo_ = fitImage(QSizeF(imageSize_), QSizeF(size()));
    connect(&controller, &LiquifyController::changed, this, qOverload<>(&QWidget::update));
}

// A point outside the photo lands on its nearest edge, so a stroke may leave the photo and go on
// along the border. In a photo from x = 100 to 500, x = 350 gives 0.625. An empty photo gives (0,
// 0) instead of a division by zero.
QPointF LiquifyOverlay::norm(QPointF point) const
{
    if (photo_.isEmpty())
        return {};
    return QPointF(std::clamp((point.x() - photo_.left()) / photo_.width(), 0.0, 1.0),
                   std::clamp((point.y() - photo_.top()) / photo_.height(), 0.0, 1.0));
}

void LiquifyOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    photo_ = fitImage(QSizeF(imageSize_), QSizeF(size()));
    update();
}

void LiquifyOverlay::paintEvent(QPaintEvent *)
{
    if (!controller_)
        return;
    QColor primary = Qt::black;
    if (const StudioThemeData *theme = StudioTheme::find(this))
        primary = theme->scheme.primary;
    QPainter painter(this);
    LiquifyPainter(*controller_, photo_, state_.hover(), primary, state_.scale()).paint(painter);
}

void LiquifyOverlay::gesture(const LiquifyGesture &update)
{
    state_.update(update, QSizeF(size()), [this](QPointF point) { return norm(point); });
    QWidget::update();
}

void LiquifyOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Other buttons, and a second press during a stroke, are accepted but do not disturb the
    // stroke.
    if (event->button() != Qt::LeftButton || mouseDown_)
        return;
    mouseDown_ = true;
    state_.begin();
    gesture({.pointers = 1, .focal = event->position(), .scale = 1});
}

void LiquifyOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (mouseDown_) {
        gesture({.pointers = 1, .focal = event->position(), .scale = 1});
        return;
    }
    state_.setHover(event->position());
    update();
}

void LiquifyOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !mouseDown_)
        return;
    mouseDown_ = false;
    state_.finish();
    update();
}

void LiquifyOverlay::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    state_.setHover(std::nullopt);
    update();
}

// QWidget has no separate handlers for touch and native gestures, so they are picked out here; the
// rest must reach the base class, which calls the mouse, paint and resize handlers.
bool LiquifyOverlay::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touch(static_cast<QTouchEvent &>(*event));
    case QEvent::NativeGesture:
        return trackpad(static_cast<QNativeGestureEvent &>(*event));
    default:
        return QWidget::event(event);
    }
}

bool LiquifyOverlay::touch(QTouchEvent &event)
{
    event.accept();
    if (event.type() == QEvent::TouchBegin) {
        state_.begin();
        touchPointers_ = 0;
    }
    if (event.type() == QEvent::TouchEnd || event.type() == QEvent::TouchCancel) {
        state_.finish();
        touchPointers_ = 0;
        // A finger that lifted leaves nothing hovering.
        state_.setHover(std::nullopt);
        update();
        return true;
    }
    QPointF sum;
    int down = 0;
    for (const QEventPoint &point : event.points()) {
        // A lifted finger is still listed in the event that reports it and would pull the focal
        // point towards itself.
        if (point.state() == QEventPoint::Released)
            continue;
        sum += point.position();
        ++down;
    }
    if (down == 0)
        return true;
    const QPointF focal = sum / down;
    // The spread is the mean distance to the focal point: two fingers 100 pixels apart have 50.
    double span = 0;
    for (const QEventPoint &point : event.points())
        if (point.state() != QEventPoint::Released)
            span += QLineF(point.position(), focal).length();
    span /= down;
    // The spread counts from the moment the number of fingers last changed.
    if (down != touchPointers_) {
        touchPointers_ = down;
        touchSpan_ = span;
    }
    // A spread that grows from 50 to 75 gives a scale of 1.5. One finger has a spread of 0, hence
    // the fallback to 1.
    gesture({.pointers = down, .focal = focal, .scale = touchSpan_ > 0 ? span / touchSpan_ : 1});
    return true;
}

bool LiquifyOverlay::trackpad(QNativeGestureEvent &event)
{
    switch (event.gestureType()) {
    case Qt::ZoomNativeGesture:
        if (!trackpadScale_) {
            // The two fingers arrive at the scale they start from, as they do on a touch screen,
            // so that this first change counts too.
            state_.begin();
            trackpadScale_ = 1;
            gesture({.pointers = 2, .focal = event.position(), .scale = 1});
        }
        // Each event carries the change of magnification since the one before.
        *trackpadScale_ *= 1 + event.value();
        gesture({.pointers = 2, .focal = event.position(), .scale = *trackpadScale_});
        break;
    case Qt::EndNativeGesture:
        // An end without a zoom before it has no pinch to finish.
        if (trackpadScale_) {
            trackpadScale_.reset();
            state_.finish();
            update();
        }
        break;
    default:
        return QWidget::event(&event);
    }
    event.accept();
    return true;
}

} // namespace lumivare::ui
