#pragma once

#include "kiosk/screens/kiosk_shooting_snapshot.h"
#include "kiosk/screens/kiosk_shot_view.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace lumivare {

class CameraService;
class Clock;

// The photo panel's own state; it outlives a switch between portrait and landscape.
struct SplitShootingState {
    struct Zoomed {
        PhotoPtr shot{};
        QString title{}; // English; translated where it is shown
    };

    PhotoPtr picked{};                    // none: the panel follows the newest shot
    std::optional<qsizetype> seenCount{}; // none before the first refresh
    std::optional<Zoomed> zoomed{};       // the shot a framed layout shows enlarged
};

// The shown shot: the picked one while the session still has it, else the newest.
PhotoPtr shownShot(const QList<PhotoPtr> &shots, const PhotoPtr &picked);

// Notes the number of shots at a refresh: a new shot clears the pick. True on the first refresh
// and whenever shots were added, when the panel goes to the newest.
bool noteShotCount(SplitShootingState &state, qsizetype count);

// The body of the shooting screen in one of its layouts, refreshed in place from a snapshot.
class ShootingPanel : public QWidget {
    Q_OBJECT
public:
    struct Context {
        Clock &clock;
        CameraService &camera;
        ShotCaches caches;
        ShootingActions actions;
        SplitShootingState &state;
    };

    using QWidget::QWidget;

    virtual void refresh(const ShootingSnapshot &snapshot) = 0;
};

} // namespace lumivare
