/*
 * Keeps one table of screen factories for each family of looks and picks the table by family. Each
 * table is a local static, built on first use and the same from then on, so a caller may hold on
 * to the reference. A factory makes a new widget under the given parent, which owns it, and the
 * controller passed in has to outlive that widget.
 */
#include "kiosk/page/kiosk_screen_family.h"

#include "kiosk/page/kiosk_overlays.h"
#include "kiosk/screens/kiosk_qr_screen.h"
#include "kiosk/screens/kiosk_welcome_screen.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/christmas_prompts.h"
#include "kiosk/skins/christmas_qr_screen.h"
#include "kiosk/skins/christmas_welcome_screen.h"
#include "kiosk/skins/mirelo_qr_screen.h"
#include "kiosk/skins/mirelo_welcome_screen.h"

#include <utility>

namespace lumivare {

namespace {

const KioskFamilyScreens &shared()
{
    // The factories capture nothing, so one table serves any number of pages and controllers.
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

// The Christmas prompts are drawn only; the page shows them while the controller asks for them.
QWidget *shownWhile(QWidget *layer, KioskController &kiosk, bool (*when)(const KioskController &))
{
    const auto follow = [layer, &kiosk, when] { layer->setVisible(when(kiosk)); };
    // The layer is the context of the connection: once it is deleted, the lambda with its bare
    // pointer is no longer called.
    QObject::connect(&kiosk, &KioskController::changed, layer, follow);
    // The signal tells only of later changes. A prompt made anew during a running warning has to
    // show at once, and one made before has to start hidden.
    follow();
    return layer;
}

const KioskFamilyScreens &christmas()
{
    static const KioskFamilyScreens screens{
        .welcome = [](KioskController &kiosk, std::function<void()> onStaff, QWidget *parent) -> QWidget * {
            return new ChristmasWelcomeScreen(kiosk, std::move(onStaff), parent);
        },
        .qr = [](KioskController &kiosk, std::function<void()> onStaff, QWidget *parent) -> QWidget * {
            return new ChristmasQrScreen(kiosk, std::move(onStaff), parent);
        },
        .timeWarning = [](KioskController &kiosk, QWidget *parent) -> QWidget * {
            // Whether there is a time decides, not its value: the warning stays until the
            // controller clears the time and notifies.
            return shownWhile(new ChristmasTimeWarning(kiosk, parent), kiosk,
                              [](const KioskController &k) { return k.warningUntil().has_value(); });
        },
        .idlePrompt = [](KioskController &kiosk, QWidget *parent) -> QWidget * {
            return shownWhile(new ChristmasIdlePrompt(kiosk, parent), kiosk,
                              [](const KioskController &k) { return k.idlePrompt(); });
        },
    };
    return screens;
}

// The Mirelo look has its own welcome and QR screens and the shared prompts in its colours.
const KioskFamilyScreens &mirelo()
{
    // Calling shared() builds that table if it is not there yet, so the copied prompts do not
    // depend on which family is asked for first.
    static const KioskFamilyScreens screens{
        .welcome = [](KioskController &kiosk, std::function<void()> onStaff, QWidget *parent) -> QWidget * {
            return new MireloWelcomeScreen(kiosk, std::move(onStaff), parent);
        },
        .qr = [](KioskController &kiosk, std::function<void()> onStaff, QWidget *parent) -> QWidget * {
            return new MireloQrScreen(kiosk, std::move(onStaff), parent);
        },
        .timeWarning = shared().timeWarning,
        .idlePrompt = shared().idlePrompt,
    };
    return screens;
}

} // namespace

const KioskFamilyScreens &kioskFamilyScreens(KioskScreens family)
{
    // There is no default, so a compiler can warn when a family is added and not handled. The
    // shared screens are also the answer for a value outside the enum.
    switch (family) {
    case KioskScreens::shared:
        break;
    case KioskScreens::mirelo:
        return mirelo();
    case KioskScreens::christmas:
        return christmas();
    }
    return shared();
}

} // namespace lumivare
