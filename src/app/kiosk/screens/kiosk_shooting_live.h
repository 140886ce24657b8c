#pragma once

#include "kiosk/screens/kiosk_live_picture.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace lumivare {

class CameraService;
class Clock;
class KioskCountdown;

// What the live area shows, read by the shooting screen at each refresh.
struct ShootingLiveState {
    bool cameraUsable = false;
    bool liveRuns = false;
    std::optional<QString> liveError{};
    bool mirror = false;
    bool grid = false;
    int quarterTurns = 0;
    std::optional<int> countdown{};
    bool busy = false;
    std::optional<QString> shootError{};
    bool framed = false;
};

// The live area of the shooting screen: the camera's live picture or the notice that stands for
// it, the countdown circle, the call to look at the camera and the last capture's error. Its
// parts are made once and refreshed in place; only the live picture repaints per frame.
class ShootingLive : public QWidget {
    Q_OBJECT
public:
    // `bottomGap` is kept free at the bottom for a shutter that the layout draws over the area.
    ShootingLive(CameraService &camera, Clock &clock, int bottomGap, bool noteBelow, QWidget *parent = nullptr);

    void setState(const ShootingLiveState &state);
    // The corner note starts no higher than `top`: the layout's own button sits in that corner.
    void setNoteTop(int top);
    void setBottomGap(int gap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    int bottomGap_;
    bool noteBelow_;
    int noteTop_;
    LivePicture picture_;
    KioskCountdown *countdown_;
    QLabel *look_;
    QLabel *error_;
};

} // namespace lumivare
