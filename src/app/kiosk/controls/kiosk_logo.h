#pragma once

#include "base/clock.h"
#include "ui/brand/lumivare_lockup.h"

#include <functional>

namespace lumivare {

// The brand lockup of the kiosk screens, keyed "kiosk-logo": a long press opens staff access,
// a tap does nothing.
class KioskLogo : public ui::LumivareLockup {
    Q_OBJECT
public:
    static constexpr qreal kSize = 44;

    explicit KioskLogo(std::function<void()> onLongPress, qreal size = kSize, QWidget *parent = nullptr,
                       Clock &clock = Clock::system());

protected:
    // Taken, so that the release (which ends a press) comes back here.
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace lumivare
