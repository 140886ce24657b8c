#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace lumivare::ui {

class ZoomController;

// The photo fitted whole inside a pan-and-zoom area driven by a shared ZoomController: a mouse
// drag or the wheel pans, Ctrl+wheel, a pinch on a touch screen or a trackpad zooms around the
// pointer. The photo always covers what it covered at scale 1.
class ZoomArea : public QWidget {
public:
    ZoomArea(ZoomController &zoom, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return image_; }

    // Zooms by the factor around the point (widget coordinates), keeping that point still.
    void zoomAround(double factor, QPointF anchor);
    void panBy(QPointF delta);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(double scale, QPointF offset);

    QPointer<ZoomController> zoom_;
    QImage image_;
    std::optional<QPointF> dragFrom_;
};

} // namespace lumivare::ui
