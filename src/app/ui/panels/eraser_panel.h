#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/panel_frame.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace lumivare {
class AppController;
class EraserController;
} // namespace lumivare

namespace lumivare::ui {

class AdjustSlider;
class BusyButton;

// The Smart Eraser's panel: the brush size and the actions on the strokes that the eraser overlay
// paints into the window's eraser controller. It keeps no state of its own and follows the
// controller and the library in place. An erase records "Erase" in the history; a failed one says
// why and keeps the strokes for another try.
class EraserPanel : public QWidget {
public:
    static constexpr double kMinRadius = 0.005;
    static constexpr double kMaxRadius = 0.08;

    EraserPanel(AppController &app, PhotoPtr photo, EraserController &eraser, Clock &clock = Clock::system(),
                QWidget *parent = nullptr);

    // eraser: the window's controller at the time the panel is made.
    static PanelFrame::BodyMaker maker(std::function<EraserController &()> eraser);

    // Erases the strokes from the photo's pixels (the "Erase" button).
    void erase();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void restyle();

    AppController &app_;
    PhotoPtr photo_;
    QPointer<EraserController> eraser_;
    Clock &clock_;
    AdjustSlider *brush_;
    BusyButton *erase_;
    QPushButton *undo_;
    QWidget *restoreRow_;
    QPushButton *restore_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
