// The kiosk page under the Christmas look: a whole session shows the Christmas welcome and QR
// screens, the Christmas time warning comes and goes over shooting (written as screenshots for a
// person to look at), and the family's idle prompt shows while the controller asks for it.

#include "camera/shutter.h"
#include "kiosk/page/kiosk_screen_family.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "kiosk/skins/christmas_prompts.h"
#include "kiosk/skins/christmas_qr_screen.h"
#include "kiosk/skins/christmas_welcome_screen.h"
#include "kiosk/skins/polaroid.h"
#include "page_rig.h"

#include <QDir>
#include <QTest>

namespace lumivare::testing {
namespace {

// Each test starts with the Christmas look in the settings, so a page opened without a further
// change has its screens. The helpers use fatal assertions, which in a void function only return
// from that function, so the tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop there as
// well.
class ChristmasPage : public PageRig {
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        // Set after the rig's own set-up and before a test calls open(), so the first screen the
        // page builds is already the Christmas one.
        app_->kiosk().update({.themeId = QStringLiteral("christmas")});
    }

    void TearDown() override
    {
        // The language is one instance for the whole process. It is put back before the rig comes
        // down, so that a test's choice doesn't carry over into the next one.
        l10n::Language::instance().set(l10n::AppLanguage::en);
        PageRig::TearDown();
    }

    // The code typed on the garland's keypad and sent: with this look the booking is redeemed
    // at once and the style step follows.
    void toStyle(const QString &pin, qint64 minutes = 10)
    {
        // The order number takes the first four digits of the code: "975310" gives "LV-9753".
        addOrder(pin, QStringLiteral("LV-") + pin.left(4), minutes);
        typePin(pin);
        click(QStringLiteral("kiosk-pin-start"));
        ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::style; }));
        // The capture count runs from the start of the test, so "at least one" waits for the
        // sample of the first session. A second session in the same test would pass here at once.
        ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
        // The session folder is an optional that is dereferenced here, so this line has to follow
        // the wait for the style step.
        host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_9000.jpg")));
        // Both halves matter: the sample has to be there and the sampling over before the style
        // screen is used.
        ASSERT_TRUE(processEventsUntil([&] { return controller().sample() != nullptr && !controller().sampling(); }));
        drainEvents();
    }

    // Moves the clock one tick at a time and stops as soon as the condition holds. A condition
    // that is true at the start costs no time. A limit of two and a half ticks makes three
    // advances, so the clock may pass the limit by less than one tick.
    bool advanceUntil(const std::function<bool()> &condition, Milliseconds limit)
    {
        for (Milliseconds done{0}; done < limit; done += KioskController::kTickInterval) {
            if (condition())
                return true;
            advance(KioskController::kTickInterval);
        }
        // The loop checks before each advance, so the state after the last one is looked at here.
        // With a limit of zero this is the one check made.
        return condition();
    }

    // Writes two pictures of the canvas, one per language: "xmas-page-time-warning" becomes
    // "xmas-page-time-warning-en.png" and "xmas-page-time-warning-vi.png".
    void shoot(const QString &name)
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const l10n::AppLanguage language : {l10n::AppLanguage::en, l10n::AppLanguage::vi}) {
            l10n::Language::instance().set(language);
            // The texts change through events, so they are drained before the grab; otherwise a
            // picture could still show the language before.
            drainEvents();
            const QImage image = canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString file = QStringLiteral("%1-%2.png").arg(name, language == l10n::AppLanguage::vi ? "vi" : "en");
            // Not fatal: if one file can't be saved, its name is reported, the other language is
            // still written and English is still restored below.
            EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
        }
        l10n::Language::instance().set(l10n::AppLanguage::en);
        drainEvents();
    }
};

TEST_F(ChristmasPage, AWholeSessionShowsTheChristmasScreens)
{
    // Without a countdown the shutter presses below need no clock time before the capture is asked
    // for.
    app_->tether().setCountdown(0);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(qobject_cast<ChristmasWelcomeScreen *>(page_->screen()));
    // The warning exists from the opening on but stays hidden, so its type and its visibility are
    // checked apart.
    EXPECT_TRUE(qobject_cast<ChristmasTimeWarning *>(keyed(QStringLiteral("kiosk-time-warning"))));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-time-warning")));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-idle")));

    ASSERT_NO_FATAL_FAILURE(toStyle(QStringLiteral("975310")));
    click(QStringLiteral("kiosk-style-start"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<ShootingScreen *>(page_->screen()); }));
    drainEvents();
    // Saved as DSC_0001.jpg and DSC_0002.jpg; the QR screen has to show one Polaroid for each, and
    // the sample DSC_9000.jpg must not add a third.
    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_NO_FATAL_FAILURE(shootThroughShutter(QStringLiteral("DSC_000%1.jpg").arg(shot)));
    }
    click(QStringLiteral("kiosk-shoot-done"));
    click(QStringLiteral("kiosk-end-ok"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<ChristmasQrScreen *>(page_->screen()); }));
    drainEvents();
    EXPECT_EQ(page_->screen()->findChildren<Polaroid *>().size(), 2);
    EXPECT_TRUE(shown(QStringLiteral("kiosk-online-code")));

    // One second past the QR screen's own time, so the return to welcome is due without a press.
    advance(std::chrono::seconds(controller().qrSeconds() + 1));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<ChristmasWelcomeScreen *>(page_->screen()); }));
    EXPECT_EQ(controller().step(), KioskStep::welcome);
}

TEST_F(ChristmasPage, TheChristmasTimeWarningComesAndGoesOverShooting)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Three minutes instead of the helper's default ten, so that the warning falls due within the
    // 90 seconds allowed below.
    ASSERT_NO_FATAL_FAILURE(toStyle(QStringLiteral("135790"), 3));
    click(QStringLiteral("kiosk-style-start"));
    ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::shooting; }));
    ASSERT_TRUE(advanceUntil([this] { return controller().warningUntil().has_value(); }, std::chrono::seconds(90)));
    drainEvents();
    EXPECT_TRUE(shown(QStringLiteral("kiosk-time-warning")));
    // shoot() drains events but doesn't advance the clock, so both languages are taken while the
    // warning is still up.
    ASSERT_NO_FATAL_FAILURE(shoot(QStringLiteral("xmas-page-time-warning")));
    // Half a second more than the warning stays, so the check doesn't sit on the exact moment it
    // goes.
    advance(KioskController::kWarningShown + std::chrono::milliseconds(500));
    drainEvents();
    EXPECT_FALSE(shown(QStringLiteral("kiosk-time-warning")));
}

TEST_F(ChristmasPage, TheFamilysIdlePromptShowsWhileTheControllerAsksAndGoesOnATap)
{
    // Only the order step stands idle, which this look's sessions skip: the booking is found
    // under the classic look and the family's prompt is laid over that page.
    app_->kiosk().update({.idleSeconds = 30, .themeId = QStringLiteral("classic")});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(toOrder());
    QWidget *stage = page_->screen()->parentWidget();
    // Made directly from the Christmas family, because the page itself runs the classic look here
    // and has its own prompt.
    QWidget *prompt = kioskFamilyScreens(KioskScreens::christmas).idlePrompt(controller(), stage);
    ASSERT_TRUE(qobject_cast<ChristmasIdlePrompt *>(prompt));
    // The test places this prompt itself: it has to cover the stage and lie above the other
    // widgets there, or the click further down would land on something else.
    prompt->setGeometry(stage->rect());
    prompt->raise();
    drainEvents();
    EXPECT_FALSE(prompt->isVisible());
    // The prompt is due after 30 seconds without a press; the limit leaves one second more.
    ASSERT_TRUE(advanceUntil([this] { return controller().idlePrompt(); }, std::chrono::seconds(31)));
    drainEvents();
    EXPECT_TRUE(prompt->isVisible());
    // Searched for inside this prompt, since the classic prompt on the page has a button of the
    // same name.
    QWidget *stillHere = prompt->findChild<QWidget *>(QStringLiteral("kiosk-idle-still-here"));
    ASSERT_TRUE(stillHere);
    // Sent to the canvas viewport at the button's place on the screen, so the press takes the same
    // route as a customer's tap.
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, onScreenCentre(canvas(), *stillHere));
    drainEvents();
    EXPECT_FALSE(controller().idlePrompt());
    EXPECT_FALSE(prompt->isVisible());
}

} // namespace
} // namespace lumivare::testing
