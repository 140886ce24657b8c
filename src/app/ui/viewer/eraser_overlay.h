#pragma once

#include "base/clock.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <optional>

namespace lumivare {
class EraserController;
}

namespace lumivare::ui {

class BusySpinner;

// The Smart Eraser's layer over the displayed photo: dragging paints strokes into the
// EraserController, as fractions of the photo; it draws the strokes and, while the pointer is over
// the photo, a circle of the brush size. While an erase runs it records nothing and a spinner
// covers it.
class EraserOverlay : public QWidget {
public:
    EraserOverlay(EraserController &controller, QSize imageSize, Clock &clock, QWidget *parent = nullptr);

    // Where the photo lies in the overlay.
    QRectF imageRect() const;
    // The photo fractions of a position in the overlay, clamped to the photo's edges.
    QPointF toImageFraction(QPointF position) const;
    const std::optional<QPointF> &hover() const { return hover_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QPointer<EraserController> controller_;
    QSize imageSize_;
    BusySpinner *busy_;
    std::optional<QPointF> hover_;
    bool dragging_ = false;
};

} // namespace lumivare::ui
