#pragma once

#include "base/clock.h"
#include "kiosk/screens/kiosk_shooting_live.h"
#include "kiosk/screens/kiosk_shot_badges.h"
#include "library/photo.h"

#include <QList>

#include <functional>

namespace lumivare {

// Everything the shooting screen shows, read at one refresh from the controller and the services.
struct ShootingSnapshot {
    QList<PhotoPtr> shots{};
    ShootingLiveState live{};
    bool shutterLive = false; // a tap shoots, or cancels the countdown
    bool counting = false;
    bool busy = false;
    bool remoteShutter = false;
    bool customerStyle = false;
    Milliseconds timeLeft{0};
    std::function<QualityIssues(const Photo &)> issuesOf{};
    ShotProgress progress{};
};

// What the shooting screen's pieces ask of the controller.
struct ShootingActions {
    std::function<void()> shoot;
    std::function<void()> askEnd;
    std::function<void(PhotoPtr)> openStyle;
    std::function<void()> toggleGrid;
    std::function<void()> rotateLive;
};

} // namespace lumivare
