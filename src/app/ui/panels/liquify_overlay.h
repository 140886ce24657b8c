#pragma once
// The liquify session's layer over the displayed photo: pointer strokes become dabs of the
// session's controller, two fingers pinch its view, and it draws the frozen area and the brush.

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class QNativeGestureEvent;
class QPainter;
class QTouchEvent;

namespace lumivare::ui {

class LiquifyController;

// One update of the scale gesture that strokes and pinches share: how many pointers are down,
// their focal point in the overlay's coordinates and the spread of the pointers since their
// number last changed (1 with one pointer).
struct LiquifyGesture {
    int pointers = 1;
    QPointF focal{};
    double scale = 1;
};

// What the overlay remembers between the updates of a gesture, and the rules that turn the
// updates into strokes and pinches. Kept apart from the widget so that every input (mouse, touch
// screen, trackpad) runs the same rules.
class LiquifyOverlayState {
public:
    // A pinch that ends below this scale snaps back to the whole photo.
    static constexpr double kSnapBelow = 1.02;
    static constexpr double kMinScale = 1;
    static constexpr double kMaxScale = 8;

    explicit LiquifyOverlayState(LiquifyController &controller);

    // norm: overlay point -> photo fractions; box: the overlay's size.
    void begin();
    void update(const LiquifyGesture &gesture, QSizeF box, const std::function<QPointF(QPointF)> &norm);
    void finish();

    // The largest scale on the axes of the controller's view.
    double scale() const;
    const std::optional<QPointF> &hover() const { return hover_; }
    void setHover(std::optional<QPointF> hover) { hover_ = hover; }
    bool stroking() const { return stroking_; }
    int pointerCount() const { return pointerCount_; }

private:
    QPointF photoPoint(const LiquifyGesture &gesture) const { return gesture.focal; }
    void startPinch(const LiquifyGesture &gesture);
    void pinch(const LiquifyGesture &gesture, QSizeF box);
    void endStroke();

    QPointer<LiquifyController> controller_;
    std::optional<QPointF> hover_;
    bool stroking_ = false;
    int pointerCount_ = 0;
    QPointF pinchAnchor_{};
    double pinchBaseScale_ = 1;
};

// Draws the frozen area cell by cell over the photo's rectangle and, while the pointer is over
// the photo, the brush: its reach in white and its full-strength core in the theme's primary
// colour.
class LiquifyPainter {
public:
    static constexpr double kMaskFrom = 0.05;
    static constexpr double kMaskOpacity = 0.35;

    LiquifyPainter(const LiquifyController &controller, QRectF photo, std::optional<QPointF> hover, QColor primary,
                   double viewScale);
    void paint(QPainter &painter) const;

private:
    const LiquifyController &controller_;
    QRectF photo_;
    std::optional<QPointF> hover_;
    QColor primary_;
    double viewScale_;
};

class LiquifyOverlay : public QWidget {
public:
    // imageSize: the pixel size of the displayed picture, which the overlay fits into its box.
    LiquifyOverlay(LiquifyController &controller, QSize imageSize, QWidget *parent = nullptr);

    // Where the photo lies in the overlay.
    QRectF photoRect() const { return photo_; }
    // The photo fractions of an overlay point, clamped to the photo's edges.
    QPointF norm(QPointF point) const;
    const LiquifyOverlayState &state() const { return state_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void gesture(const LiquifyGesture &update);
    bool touch(QTouchEvent &event);
    bool trackpad(QNativeGestureEvent &event);

    QPointer<LiquifyController> controller_;
    QSize imageSize_;
    QRectF photo_;
    LiquifyOverlayState state_;
    bool mouseDown_ = false;
    // The touch sequence's pointer count and spread when the count last changed.
    int touchPointers_ = 0;
    double touchSpan_ = 0;
    // A trackpad pinch's scale so far.
    std::optional<double> trackpadScale_;
};

} // namespace lumivare::ui
