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

// What the live area shows, read at each refresh.
struct EventLiveState {
    bool cameraUsable = false;
    bool liveRuns = false;
    std::optional<QString> liveError{};
    bool mirror = false;
    std::optional<int> countdown{};
    bool busy = false;
    std::optional<QString> shootError{};
};

// The shooting screen's live area: the camera's live picture or the notice that stands for it,
// the countdown circle at the top right and the last capture's error at the top left. Its parts
// are made once and refreshed in place; only the live picture repaints per frame.
class EventLiveArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCountdownSize = 128;
    static constexpr int kCountdownInset = 24;
    static constexpr int kErrorLeft = 24;
    static constexpr int kErrorTop = 20;

    EventLiveArea(CameraService &camera, Clock &clock, QWidget *parent = nullptr);

    void setState(const EventLiveState &state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    LivePicture picture_;
    KioskCountdown *countdown_;
    QLabel *error_;
};

} // namespace lumivare
