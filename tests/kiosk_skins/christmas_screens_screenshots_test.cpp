// The Christmas welcome and QR screens for a person to look at, in each state that changes what
// they show, at four window sizes in English and Vietnamese, written as PNG files under the build
// folder's "screenshots".

#include "cloud/account/kiosk_account.h"
#include "cloud/account/upload_report.h"
#include "kiosk/skins/christmas_qr_screen.h"
#include "kiosk/skins/christmas_welcome_screen.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "xmas_screen_rig.h"

#include <QDir>

namespace lumivare::testing {
namespace {

// Steers the two screens into each state by typing, by a held or refused lookup and by a booking
// made for the purpose, and saves a picture of each state; the assertions only confirm that a
// state was reached, so the looks are left to the eye. Digits go straight into the screen's code
// entry, not through its keys. Time is the rig's manual clock, so a picture is taken only after
// the clock has been moved and the events drained.
class ChristmasScreenshots : public XmasScreenRig {
protected:
    // Writes the canvas at every size in both languages.
    void shoot(const QString &name)
    {
        shootAtSizes(LUMIVARE_SCREENSHOTS_DIR, name, {{1280, 800}, {1920, 1080}, {1024, 768}, {1080, 1920}});
    }

    ChristmasWelcomeScreen *welcome()
    {
        auto *screen = new ChristmasWelcomeScreen(kiosk(), [] {});
        showXmas(screen);
        return screen;
    }

    void typeCode(ChristmasWelcomeScreen &screen, const QString &digits)
    {
        for (const QChar digit : digits)
            screen.entry().digit(digit);
        drainEvents();
    }
};

TEST_F(ChristmasScreenshots, Welcome)
{
    ChristmasWelcomeScreen *screen = welcome();
    shoot(QStringLiteral("xmas-welcome-empty"));
    typeCode(*screen, QStringLiteral("407"));
    shoot(QStringLiteral("xmas-welcome-three-digits"));

    // The reply is held back, so the lookup stays unanswered and the busy state lasts for as many
    // pictures as needed. With 407 already typed, 123 completes the code 407123.
    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, "No booking has this code.").heldHead());
    typeCode(*screen, QStringLiteral("123"));
    auto submitting = screen->entry().submit();
    ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
    shoot(QStringLiteral("xmas-welcome-busy"));
    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([screen] { return screen->entry().error().has_value(); }));
    // Moves past the whole shake, so the error picture shows the garland at rest.
    clock_.advance(KioskCodeEntry::kShake);
    drainEvents();
    shoot(QStringLiteral("xmas-welcome-error"));

    app_->account().keyRejected();
    drainEvents();
    shoot(QStringLiteral("xmas-welcome-account-problem"));
}

TEST_F(ChristmasScreenshots, Qr)
{
    showXmas(new ChristmasQrScreen(kiosk(), [] {}));
    shoot(QStringLiteral("xmas-qr-no-booking"));
    canvas_.reset();
    drainEvents();

    FakeStudioBackend::Order &order = addOrder(QStringLiteral("4321"), QStringLiteral("LV-4321"));
    // The booking ended a minute ago, so starting the session leads straight to the QR step.
    order.endsAt = clock_.now().addSecs(-60);
    order.qrSeconds = 60;
    ASSERT_EQ(await(kiosk().enterPin(QStringLiteral("4321"))), std::nullopt);
    await(kiosk().startOnlineSession());
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    const QString id = kiosk().onlineOrder()->id;
    for (int i = 1; i <= 8; ++i)
        app_->uploads().track(id, home_.filePath(QStringLiteral("DSC_000%1.jpg").arg(i)));
    showXmas(new ChristmasQrScreen(kiosk(), [] {}));
    shoot(QStringLiteral("xmas-qr-some-uploaded"));
}

} // namespace
} // namespace lumivare::testing
