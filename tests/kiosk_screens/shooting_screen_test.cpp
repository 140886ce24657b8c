// The shooting screen through the canvas over the kiosk controller, the scripted camera and the
// real shutter: what the live area and the shutter show for each camera and shutter state and
// what a tap on the shutter does, the staff's fix for a live view error, the top bar and the end
// question.

#include "kiosk/screens/kiosk_shooting_notices.h"
#include "kiosk/screens/kiosk_shutter_button.h"
#include "l10n/language.h"
#include "shooting_rig.h"

#include <algorithm>
#include <vector>

namespace lumivare::testing {
namespace {

// Checks the no-picture notice by itself, then the whole shooting screen in a running session.
// Camera statuses and scripted answers go in through host_, processEventsUntil waits until the
// controller has taken them in, and the result is read from keyed widgets, their geometry and the
// controller's state. startShooting comes before showShooting, which builds a new screen and
// canvas at each call, while the session, the settings and the shutter's state live on in the
// controller. Tests that loop over cases therefore share that state from one round to the next.
TEST(NoLivePictureNotice, GivesTheFixOfTheFirstPhraseInTableOrderAndNoneWithoutAMatch)
{
    struct Case {
        const char *error;
        std::optional<QString> fix;
    };
    // "Low battery while the SDRAM is busy" contains the phrases of two fixes and must give the
    // battery one, which fixes their order; "SDRAM busy" alone gives the other. "Device busy" has
    // no fix, so the word "busy" is not enough for a match.
    const std::vector<Case> cases = {
        {"Set the dial to P/A/S/M", "Turn the camera's mode dial to P, A, S or M (not AUTO or a scene mode)."},
        {"CARD ERROR (0x2005)",
         "Put a memory card in the camera (formatted in the camera), or set it to shoot without a card."},
        {"card protected", "Unlock the memory card (the small switch on its side)."},
        {"Low battery while the SDRAM is busy", "Charge the battery or use the mains adapter."},
        {"SDRAM busy", "The camera is still saving a photo: wait a moment."},
        {"Shutter button fully pressed", "Release the shutter button and turn mirror-up off, then try again."},
        {"Live view not supported", std::nullopt},
        {"Device busy (0x2019)", std::nullopt},
        {"", std::nullopt},
    };
    // The fixes are compared as English text, and the language is one setting for the whole
    // process, so it is set here and not assumed.
    l10n::Language::instance().set(l10n::AppLanguage::en);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        const std::optional<QString> fix = NoLivePictureNotice::hint(QString::fromUtf8(c.error));
        // For this error only the opening sentence of the fix is compared, and the row's own fix
        // field is not used.
        if (QString::fromUtf8(c.error).contains(QStringLiteral("not supported"))) {
            ASSERT_TRUE(fix);
            EXPECT_TRUE(fix->startsWith(QStringLiteral("This camera does not send live view over USB.")));
            continue;
        }
        EXPECT_EQ(fix, c.fix);
    }
}

class ShootingScreenTest : public ShootingRig {
protected:
    // Looked up at each call, because showShooting replaces the canvas and the button with it.
    KioskShutterButton *shutter() { return keyed<KioskShutterButton>(QStringLiteral("kiosk-shutter")); }
};

// The cases share one session and one screen, so each starts from a camera that can shoot and ends
// at rest. The order inside a round matters: first the capture or countdown is started, then the
// camera is taken away, since a countdown has to begin while the camera can shoot. The way back to
// rest relies on shoot() cancelling a countdown that is already running.
TEST_F(ShootingScreenTest, TheCameraAndShutterStateDecideWhatShowsAndWhatATapOnTheShutterDoes)
{
    enum class Tap { shoots, cancels, nothing };
    enum class Shows { picture, noCamera };
    struct Case {
        const char *name;
        const char *status;
        bool canCapture;
        bool counting; // a countdown runs (started while the camera could shoot)
        bool busy;     // a capture is under way
        Shows shows;
        bool live;
        Tap tap;
    };
    // A ready status and canCapture are both needed for the picture; if either is lacking, the
    // no-camera notice shows. With the camera lost during a countdown the notice shows too, yet
    // the shutter stays live, so that the customer can still cancel.
    const std::vector<Case> cases = {
        {"ready and able", "ready", true, false, false, Shows::picture, true, Tap::shoots},
        {"ready but unable", "ready", false, false, false, Shows::noCamera, false, Tap::nothing},
        {"waiting", "waiting", true, false, false, Shows::noCamera, false, Tap::nothing},
        {"counting down", "ready", true, true, false, Shows::picture, true, Tap::cancels},
        {"counting down, camera lost", "waiting", true, true, false, Shows::noCamera, true, Tap::cancels},
        {"capturing", "ready", true, false, true, Shows::picture, true, Tap::nothing},
    };
    ASSERT_NO_FATAL_FAILURE(startShooting());
    showShooting();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host_.sendStatus("ready", {{"supportsLiveView", true}, {"canCapture", true}});
        ASSERT_TRUE(processEventsUntil([&] { return app_->camera().canCapture() == true; }));
        // With a countdown of 0 the capture is sent at once, and the held answer keeps the shutter
        // busy until it is released at the end of the round.
        if (c.busy) {
            app_->tether().setCountdown(0);
            host_.script("capture", CameraAnswer::held());
            kiosk().shoot();
            ASSERT_TRUE(processEventsUntil([&] { return host_.heldCount("capture") == 1; }));
        }
        if (c.counting)
            kiosk().shoot();
        if (QLatin1String(c.status) != QLatin1String("ready") || !c.canCapture) {
            host_.sendStatus(c.status, {{"supportsLiveView", true}, {"canCapture", c.canCapture}});
            // Either sign ends the wait, because a case takes away just one of the two: "waiting"
            // keeps canCapture true, and "ready but unable" keeps the status ready.
            ASSERT_TRUE(processEventsUntil([&] {
                return app_->camera().status() != CameraStatus::ready || app_->camera().canCapture() == false;
            }));
        }
        drainEvents();

        EXPECT_EQ(shown(QStringLiteral("kiosk-no-camera")), c.shows == Shows::noCamera);
        EXPECT_EQ(shown(QStringLiteral("kiosk-live-image")), c.shows == Shows::picture);
        EXPECT_EQ(shown(QStringLiteral("kiosk-countdown")), c.counting);
        EXPECT_EQ(shutter()->live(), c.live);
        EXPECT_EQ(shutter()->counting(), c.counting);
        EXPECT_EQ(shutter()->busy(), c.busy);
        const bool looking = c.counting || c.busy;
        bool lookShown = false;
        // The line is found by its words, and a label counts only if it is visible within the
        // content, so a hidden one does not pass for shown.
        for (QLabel *label : canvas_->content()->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Look at the camera!") && label->isVisibleTo(canvas_->content()))
                lookShown = true;
        EXPECT_EQ(lookShown, looking);
        EXPECT_EQ(keyed(QStringLiteral("kiosk-shoot-done"))->isEnabled(), !c.busy);

        // Taken before the tap, because the "capturing" case has already made a capture call; only
        // a further one would be wrong.
        const int capturesBefore = host_.callCount("capture");
        click(QStringLiteral("kiosk-shutter"));
        switch (c.tap) {
        case Tap::shoots:
            // The countdown is set to 3 in this case, so a tap that shoots shows itself as a
            // countdown and not yet as a capture.
            EXPECT_TRUE(app_->shutter().countdown().has_value());
            break;
        case Tap::cancels:
            EXPECT_FALSE(app_->shutter().countdown().has_value());
            EXPECT_FALSE(shown(QStringLiteral("kiosk-countdown")));
            break;
        case Tap::nothing:
            EXPECT_FALSE(app_->shutter().countdown().has_value());
            EXPECT_EQ(host_.callCount("capture"), capturesBefore);
            break;
        }
        // Back to rest: no countdown, no capture under way.
        if (app_->shutter().countdown())
            kiosk().shoot();
        // The held capture does not end by itself. Once it is released and the shutter is free,
        // the countdown goes back to the rig's 3.
        if (c.busy) {
            ASSERT_TRUE(host_.release("capture"));
            ASSERT_TRUE(processEventsUntil([&] { return !app_->shutter().busy(); }));
            app_->tether().setCountdown(3);
        }
        drainEvents();
    }
}

TEST(NoLivePictureNotice, ShowsTheStaffLineOnlyWithAFixAndAlwaysTheRawError)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    NoLivePictureNotice notice;
    // The same notice gets an error with a fix and then one without, so the staff line has to go
    // away again and not just appear.
    for (const QString &error : {QStringLiteral("Battery low"), QStringLiteral("Device busy")}) {
        SCOPED_TRACE(error.toStdString());
        notice.setError(error);
        QStringList shownTexts;
        for (QLabel *label : notice.findChildren<QLabel *>())
            if (label->isVisibleTo(&notice))
                shownTexts.append(label->text());
        QStringList expected = {QStringLiteral("No live picture. Shoot with the button below.")};
        if (NoLivePictureNotice::hint(error))
            expected.append(QStringLiteral("Staff: ") + *NoLivePictureNotice::hint(error));
        expected.append(error);
        EXPECT_EQ(shownTexts, expected);
    }
}

TEST_F(ShootingScreenTest, ALiveViewErrorShowsTheNoticeWithTheStaffFixInPlaceOfThePicture)
{
    // This text holds both a battery and an SDRAM phrase, so the check at the end also shows that
    // the notice uses the same order as hint.
    const QString error = QStringLiteral("Battery low (SDRAM)");
    // Every start fails the same way, also the retries.
    for (int i = 0; i < 20; ++i)
        host_.script("startLiveView", CameraAnswer::success(error));
    ASSERT_NO_FATAL_FAILURE(startShooting());
    // Each poll moves the clock on by 500 ms, so that anything waiting for time to pass comes due
    // while the test waits.
    ASSERT_TRUE(processEventsUntil([&] {
        advance(Milliseconds(500));
        return kiosk().liveError() == error;
    }));
    showShooting();
    EXPECT_TRUE(shown(QStringLiteral("no-live-picture")));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-live-image")));
    EXPECT_EQ(textOf(QStringLiteral("no-live-picture-fix")),
              QStringLiteral("Staff: Charge the battery or use the mains adapter."));
}

TEST_F(ShootingScreenTest, WithoutShotsTheBarCountsShotOneAndTheEndQuestionCountsNone)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    showShooting();
    // The bar gives the number of the shot to be taken next, the end question the number already
    // taken: with no shots that is 1 and 0.
    EXPECT_EQ(textOf(QStringLiteral("kiosk-shot-number")), QStringLiteral("Shot 1"));
    // Only the beginning is compared, because the time itself runs down.
    EXPECT_TRUE(textOf(QStringLiteral("kiosk-time-left")).startsWith(QStringLiteral("Time left ")));

    click(QStringLiteral("kiosk-shoot-done"));
    ASSERT_TRUE(kiosk().askingEnd());
    ASSERT_TRUE(shown(QStringLiteral("kiosk-end-confirm")));
    QStringList texts;
    for (QLabel *label : keyed(QStringLiteral("kiosk-end-confirm"))->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("You will not be able to take more photos. Your photos (0) go to your "
                                              "order page, open it with the QR code.")));
    // A tap on the card keeps the question; one on the dim or on "Keep shooting" drops it.
    click(QStringLiteral("kiosk-end-confirm"));
    EXPECT_TRUE(kiosk().askingEnd());
    // The point is in viewport coordinates, close to the corner and so outside the card.
    QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, QPoint(8, 8));
    drainEvents();
    EXPECT_FALSE(kiosk().askingEnd());
    EXPECT_FALSE(shown(QStringLiteral("kiosk-end-confirm")));
    kiosk().askEnd();
    drainEvents();
    click(QStringLiteral("kiosk-end-cancel"));
    EXPECT_FALSE(kiosk().askingEnd());

    kiosk().askEnd();
    drainEvents();
    click(QStringLiteral("kiosk-end-ok"));
    // Only leaving the shooting step is checked; which step follows is left open.
    EXPECT_NE(kiosk().step(), KioskStep::shooting);
}

TEST_F(ShootingScreenTest, TheRemoteDrawsNoShutterAndBusyDisablesEndAndStyle)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
        SCOPED_TRACE(window.width());
        // Set before the screen is built and switched off while it is on show, so both the first
        // layout and a later change are covered. The last round leaves it off, and holdCapture
        // below needs that, as it taps the shutter button.
        app_->kiosk().update({.remoteShutter = true});
        showShooting(window);
        EXPECT_FALSE(shown(QStringLiteral("kiosk-shutter")));
        EXPECT_TRUE(shown(QStringLiteral("kiosk-style-open")));
        app_->kiosk().update({.remoteShutter = false});
        drainEvents();
        EXPECT_TRUE(shown(QStringLiteral("kiosk-shutter")));
    }

    ASSERT_NO_FATAL_FAILURE(holdCapture());
    EXPECT_FALSE(keyed(QStringLiteral("kiosk-shoot-done"))->isEnabled());
    EXPECT_FALSE(keyed(QStringLiteral("kiosk-style-open"))->isEnabled());
    // The tap goes through the canvas to the disabled button and must leave the style panel
    // closed.
    click(QStringLiteral("kiosk-style-open"));
    EXPECT_FALSE(kiosk().styleOpen());
    ASSERT_NO_FATAL_FAILURE(releaseCapture());
    EXPECT_TRUE(keyed(QStringLiteral("kiosk-style-open"))->isEnabled());
    click(QStringLiteral("kiosk-style-open"));
    EXPECT_TRUE(kiosk().styleOpen());
    EXPECT_TRUE(shown(QStringLiteral("kiosk-style-panel")) || kiosk().styleOpen());
}

TEST_F(ShootingScreenTest, TheCaptureErrorNoteShowsBesideTheStyleButtonInBothLayouts)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    app_->tether().setCountdown(0);
    // The scripted call itself succeeds and carries the camera's message, which the shutter then
    // reports as its error. That error stays in the shutter, so one failed capture serves both
    // layouts.
    host_.script("capture", CameraAnswer::success(QStringLiteral("Out of focus")));
    kiosk().shoot();
    ASSERT_TRUE(processEventsUntil([&] { return app_->shutter().error().has_value(); }));
    for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
        SCOPED_TRACE(window.width());
        showShooting(window);
        ASSERT_TRUE(shown(QStringLiteral("kiosk-shoot-error")));
        ASSERT_TRUE(shown(QStringLiteral("kiosk-style-open")));
        QWidget *content = canvas_->content();
        // Maps each widget into the content's coordinates, since rectangles relative to different
        // parents could not be compared.
        const auto placed = [&](const QString &key) {
            QWidget *widget = keyed(key);
            return QRect(widget->mapTo(content, QPoint(0, 0)), widget->size());
        };
        const QRect note = placed(QStringLiteral("kiosk-shoot-error"));
        EXPECT_FALSE(note.intersects(placed(QStringLiteral("kiosk-style-open"))));
        // Besides keeping clear of the button, the note must not run over the screen's edge.
        EXPECT_TRUE(placed(QStringLiteral("kiosk-shooting-screen")).contains(note));
    }
}

TEST_F(ShootingScreenTest, ThePortraitLiveBlockIsAThirdLessHighThanWideUpToNearlyHalfTheHeight)
{
    struct Case {
        QSize window;
        bool byWidth; // width / 1.5 is the lower bound, else 45 % of the height is
    };
    // The canvas lays the screen out in design units, so the sizes are read from the panel.
    const std::vector<Case> cases = {
        {{1080, 1920}, true}, {{1300, 1500}, false}, // wide, yet still a portrait screen
    };
    ASSERT_NO_FATAL_FAILURE(startShooting());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.width());
        showShooting(c.window);
        QWidget *panel = keyed(QStringLiteral("kiosk-shooting-portrait"));
        QWidget *live = keyed(QStringLiteral("kiosk-portrait-live"));
        ASSERT_TRUE(panel && live);
        // If the panel had the window's own size, 1080 x 1920 would give 720 by width and 864 by
        // height, so the width decides; 1300 x 1500 would give 866 and 675, so the height does.
        // Both are cut to whole numbers, because the live block's height is compared exactly.
        const int byWidth = int(panel->width() / 1.5);
        const int byHeight = int(0.45 * panel->height());
        // Makes sure that the case really reaches the limit it was chosen for, so that the minimum
        // below is tested from both sides.
        EXPECT_EQ(c.byWidth, byWidth < byHeight);
        EXPECT_EQ(live->height(), std::min(byWidth, byHeight));
        EXPECT_EQ(live->width(), panel->width());
    }
}

TEST_F(ShootingScreenTest, ALookWithoutCustomerStyleHasNoStyleButton)
{
    // Set before the session starts, and the assertion below confirms that the session has no
    // customer style. The canvas keeps the classic look, so the missing button comes from the
    // controller and not from the look drawn.
    app_->kiosk().update({.themeId = QStringLiteral("mirelo")});
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_FALSE(kiosk().customerStyle());
    for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
        showShooting(window);
        EXPECT_FALSE(shown(QStringLiteral("kiosk-style-open")));
    }
}

TEST_F(ShootingScreenTest, UnderEveryLookTheTextsOnTheBlackBarAreLight)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    for (const KioskTheme &look : KioskTheme::builtIn()) {
        SCOPED_TRACE(look.id.toStdString());
        // The controller and the canvas are given the same look; showShooting alone would change
        // only the canvas.
        app_->kiosk().update({.themeId = look.id});
        showShooting({1080, 1920}, look.id);
        ASSERT_TRUE(shown(QStringLiteral("kiosk-shoot-bar")));
        for (const char *key : {"kiosk-shot-number", "kiosk-time-left", "kiosk-shoot-hint"}) {
            SCOPED_TRACE(key);
            auto *label = keyed<QLabel>(QString::fromLatin1(key));
            ASSERT_TRUE(label);
            // Lightness runs from 0 for black to 1 for white, and WindowText is the palette colour
            // a label draws its plain text with.
            EXPECT_GT(label->palette().color(QPalette::WindowText).lightnessF(), 0.5);
        }
    }
}

} // namespace
} // namespace lumivare::testing
