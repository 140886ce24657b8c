#include "kiosk/page/kiosk_screen_family.h"

#include "kiosk/page/kiosk_overlays.h"
#include "kiosk/screens/kiosk_qr_screen.h"
#include "kiosk/screens/kiosk_welcome_screen.h"

#include <utility>

namespace lumivare {

namespace {

const KioskFamilyScreens &shared()
{
    static const KioskFamilyScreens screens{
        .welcome = [](KioskController &kiosk, std::function<void()> onStaff, QWidget *parent) -> QWidget * {
            return new WelcomeScreen(kiosk, std::move(onStaff), parent);
        },
        .qr = [](KioskController &kiosk, std::function<void()> onStaff, QWidget *parent) -> QWidget * {
            return new OnlineQrScreen(kiosk, std::move(onStaff), parent);
        },
        .timeWarning = [](KioskController &kiosk, QWidget *parent) -> QWidget * {
            return new KioskTimeWarning(kiosk, parent);
        },
        .idlePrompt = [](KioskController &kiosk, QWidget *parent) -> QWidget * {
            return new KioskIdlePrompt(kiosk, parent);
        },
    };
    return screens;
}

} // namespace

const KioskFamilyScreens &kioskFamilyScreens(KioskScreens family)
{
    switch (family) {
    case KioskScreens::shared:
    case KioskScreens::mirelo:
    case KioskScreens::christmas:
        break;
    }
    return shared();
}

} // namespace lumivare
