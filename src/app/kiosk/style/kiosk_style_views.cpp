/*
 * Forwards the sampling query to the kiosk controller and ties refresh to its change signal for as
 * long as the receiver lives.
 */
#include "kiosk/style/kiosk_style_views.h"

#include "kiosk/session/kiosk_controller.h"

namespace lumivare {

KioskStyleViews::KioskStyleViews(KioskController &kiosk) : ControllerStyleViews(kiosk.app(), kiosk), kiosk_(kiosk) {}

bool KioskStyleViews::sampling() const
{
    return kiosk_.sampling();
}

void KioskStyleViews::watchController(QObject *receiver, const std::function<void()> &refresh)
{
    QObject::connect(&kiosk_, &KioskController::changed, receiver, refresh);
}

} // namespace lumivare
