#pragma once
// The canvas's zoom bar ("zoom-bar"): "Zoom out" ("zoom-out"), the slider 1..8 ("zoom-slider"),
// "Zoom in" ("zoom-in") and the zoom read out ("zoom-label"), which fits the photo when tapped.

#include <QWidget>

#include <functional>

class QPushButton;
class QSlider;
class QToolButton;

namespace lumivare::ui {

class ZoomBar : public QWidget {
public:
    static constexpr int kHeight = 36;
    static constexpr int kSliderWidth = 140;
    static constexpr int kLabelWidth = 44;
    static constexpr double kStep = 1.25;

    // setZoom: asked for every zoom the bar's controls choose.
    explicit ZoomBar(std::function<void(double)> setZoom, QWidget *parent = nullptr);

    // Shows the zoom (clamped to 1..8), in place.
    void display(double zoom);
    double zoom() const { return zoom_; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();
    void restyle();

    std::function<void(double)> setZoom_;
    double zoom_ = 1;
    bool showing_ = false;
    bool restyling_ = false;
    QToolButton *out_;
    QSlider *slider_;
    QToolButton *in_;
    QPushButton *label_;
};

} // namespace lumivare::ui
