// The kiosk page at each step of a session, with the time warning and with the idle prompt, in
// each look, at 1280 x 800 and 1080 x 1920, in English and Vietnamese, written as PNG files under
// the build folder's "screenshots" for a person to look at.
#include "camera/shutter.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "l10n/language.h"
#include "page_rig.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lumivare::testing {
namespace {

// Walks through the sessions to take pictures. The assertions are mainly there to make sure that
// each picture is taken in the state its file name gives.
class KioskPageScreenshots : public PageRig {
protected:
    // Saves the whole page. The first arg() call fills the three texts and the next two the width
    // and height, as in "kiosk-page-mirelo-welcome-en-1280x800.png".
    void shoot(const QString &look, const char *state, const char *language, QSize window)
    {
        drainEvents(20);
        const QImage image = page_->grab().toImage();
        // A grab of another size ends this helper before anything is saved. The calls below aren't
        // wrapped, so the walk still goes on to the next state.
        ASSERT_EQ(image.size(), window);
        const QString file = QStringLiteral("kiosk-page-%1-%2-%3-%4x%5.png")
                                 .arg(look, QString::fromLatin1(state), QString::fromLatin1(language))
                                 .arg(window.width())
                                 .arg(window.height());
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    // Goes tick by tick and stops at the first tick where the condition holds, so the picture that
    // follows shows a prompt or a warning that has just come up and has time left.
    bool advanceUntil(const std::function<bool()> &condition, Milliseconds limit)
    {
        for (Milliseconds done{0}; done < limit; done += KioskController::kTickInterval) {
            if (condition())
                return true;
            advance(KioskController::kTickInterval);
        }
        return condition();
    }
};

// Runs one complete session for each combination, four per look: two languages times two window
// shapes. The steps differ between looks, so the path is chosen from the controller's step and
// from the controls found on the screen.
TEST_F(KioskPageScreenshots, EveryStepInEachLookLanguageAndShape)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    app_->tether().setCountdown(0);
    // Set once for the whole run. The updates in the loop name just the look, and the 31-second
    // wait for the idle prompt counts on this value still standing.
    app_->kiosk().update({.idleSeconds = 30});
    int serial = 0;
    for (const KioskTheme &look : KioskTheme::builtIn()) {
        app_->kiosk().update({.themeId = look.id});
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(look.id, code).arg(window.width()).toStdString());
                // Chosen before the page opens, so the screens are built in this language from the
                // start.
                l10n::Language::instance().set(language);
                ASSERT_NO_FATAL_FAILURE(open(window));
                // Makes sure the page has taken up the look before pictures are filed under its
                // name.
                ASSERT_EQ(page_->look().id, look.id);
                shoot(look.id, "welcome", code, window);

                // A new code and order number for each session, as the backend stays the same
                // throughout: the first is 400001 with LV-1, the second 400002 with LV-2. The
                // increment here has to come before the order number is made from the same
                // counter.
                const QString pin = QStringLiteral("%1").arg(400000 + ++serial);
                addOrder(pin, QStringLiteral("LV-%1").arg(serial), 3);
                // Read before the code is entered, because a look without an order step may ask
                // for its sample as soon as the code is accepted. The host's count also runs on
                // from session to session, so "at least one" would be true too early from the
                // second session on.
                const int capturesBefore = host_.callCount("capture");
                // The Mirelo welcome takes the code from the keyboard, the others from their keypads.
                if (look.skin.family == KioskScreens::mirelo) {
                    ASSERT_NO_FATAL_FAILURE(typeKeys(pin));
                } else {
                    typePin(pin);
                }
                // The classic welcome sends the sixth digit; the others wait for their start control.
                if (keyed(QStringLiteral("kiosk-pin-start")))
                    click(QStringLiteral("kiosk-pin-start"));
                ASSERT_TRUE(processEventsUntil([this] { return controller().step() != KioskStep::welcome; }));
                if (controller().step() == KioskStep::order) {
                    shoot(look.id, "order", code, window);
                    // The booking isn't started yet, so the kiosk stands idle here; the prompt is
                    // due after 30 seconds.
                    ASSERT_TRUE(advanceUntil([this] { return controller().idlePrompt(); }, std::chrono::seconds(31)));
                    shoot(look.id, "idle", code, window);
                    // The prompt lies over the order screen and has to go before the start button
                    // below it can be pressed.
                    click(QStringLiteral("kiosk-idle-still-here"));
                    click(QStringLiteral("kiosk-order-start"));
                }
                // Compares by the order of the steps, so a look that goes straight on to shooting
                // passes too and leaves out the style block.
                ASSERT_TRUE(processEventsUntil([this] { return controller().step() >= KioskStep::style; }));
                if (controller().step() == KioskStep::style) {
                    // The style step shoots its sample first.
                    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") > capturesBefore; }));
                    host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_9000.jpg")));
                    ASSERT_TRUE(processEventsUntil([&] { return controller().sample() && !controller().sampling(); }));
                    shoot(look.id, "style", code, window);
                    click(QStringLiteral("kiosk-style-start"));
                }
                // Reaching the shooting screen isn't enough: the click below counts on a shutter
                // that already takes presses.
                ASSERT_TRUE(processEventsUntil([this] {
                    auto *screen = qobject_cast<ShootingScreen *>(page_->screen());
                    return screen && screen->shutterLive();
                }));
                drainEvents();
                // Taken after the sample's capture, so the wait below is for exactly one more: the
                // customer's shot.
                const int calls = host_.callCount("capture");
                click(QStringLiteral("kiosk-shutter"));
                ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == calls + 1; }));
                host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_0001.jpg")));
                ASSERT_TRUE(processEventsUntil([&] { return controller().shots().size() == 1; }));
                // The shot can be listed while the shutter is still at work; waiting shows the
                // screen ready for the next picture.
                ASSERT_TRUE(processEventsUntil([this] { return !app_->shutter().busy(); }));
                shoot(look.id, "shooting", code, window);
                // The booking was added with three minutes, which brings the warning within these
                // 90 seconds.
                ASSERT_TRUE(
                    advanceUntil([this] { return controller().warningUntil().has_value(); }, std::chrono::seconds(90)));
                shoot(look.id, "warning", code, window);

                click(QStringLiteral("kiosk-shoot-done"));
                click(QStringLiteral("kiosk-end-ok"));
                ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::qr; }));
                shoot(look.id, "qr", code, window);

                // Closes the page from the QR step instead of letting its time run out. The next
                // open() has to wait until the closing is complete.
                windowStack_->pop();
                ASSERT_NO_FATAL_FAILURE(waitClosed());
            }
        }
    }
}

} // namespace
} // namespace lumivare::testing
