// The tick: time warnings, the idle prompt, the end of the booked time and the staff actions.

#include "kiosk_rig.h"

#include <QBuffer>
#include <QFile>

#include <vector>

namespace lumivare::testing {
namespace {

// Adds nothing to KioskRig but a suite name. Time moves just when a test calls advance or moves
// clock_, so the limits below can be checked to a quarter of a second.
class KioskTimersTest : public KioskRig {};

TEST_F(KioskTimersTest, WarningsShowOnceEachAtTwoMinutesAndThirtySecondsAndNoIdlePromptWhileShooting)
{
    // With this theme the PIN leads straight to shooting. Tests that need the style step pick the
    // other theme, and the idle test gets the order step without naming one.
    app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("mirelo")});
    // The last argument is the booked time in minutes. 9 min + 59 s = 599 s still shoots, and 2 s
    // more passes the 600 s mark.
    addOrder("1111", "LV-10", 10);
    EXPECT_EQ(await(kiosk().enterPin("1111")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    EXPECT_FALSE(kiosk().orderPreview());

    // Each warning as the time left when it appeared and how long it showed.
    struct Shown {
        qint64 leftAtStart;
        qint64 shownMs = 0;
    };
    std::vector<Shown> warnings;
    bool prompted = false;
    std::optional<QDateTime> showingSince;
    // The controller can signal many times while one warning shows, so showingSince marks the
    // edges: the first signal with a warning opens an entry, the first one without it closes it.
    QObject::connect(&kiosk(), &KioskController::changed, [&] {
        prompted = prompted || kiosk().idlePrompt();
        if (kiosk().warningUntil() && !showingSince) {
            showingSince = clock_.now();
            warnings.push_back({kiosk().timeLeft().count()});
        } else if (!kiosk().warningUntil() && showingSince) {
            // An entry surely exists here, as showingSince is set together with the push_back
            // above.
            warnings.back().shownMs = showingSince->msecsTo(clock_.now());
            showingSince.reset();
        }
    });
    advance(9min);
    EXPECT_EQ(kiosk().step(), KioskStep::shooting);
    advance(59s);
    EXPECT_EQ(kiosk().step(), KioskStep::shooting);
    advance(2s);
    EXPECT_EQ(kiosk().step(), KioskStep::qr);

    ASSERT_EQ(warnings.size(), 2u);
    // A warning may come up to a quarter of a second off its mark, hence the tolerance. The marks
    // are 120 s and 30 s before the end, each shown for 10 s.
    EXPECT_NEAR(warnings[0].leftAtStart, 120000, 250);
    EXPECT_NEAR(warnings[0].shownMs, 10000, 250);
    EXPECT_NEAR(warnings[1].leftAtStart, 30000, 250);
    EXPECT_NEAR(warnings[1].shownMs, 10000, 250);
    // Ten minutes went by without a touch, so a prompt at this step would have been caught by the
    // flag.
    EXPECT_FALSE(prompted);
}

TEST_F(KioskTimersTest, TheIdlePromptOnTheOrderStepHidesOnATouchAndElseStartsOver)
{
    app_->kiosk().update({.idleSeconds = 90});
    addOrder("2222", "LV-20");
    EXPECT_EQ(await(kiosk().enterPin("2222")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::order);
    // Switched away from English so that the reset at the end of the idle time can be seen.
    kiosk().setLanguage(l10n::AppLanguage::vi);

    advance(89s);
    EXPECT_FALSE(kiosk().idlePrompt());
    advance(1s);
    ASSERT_TRUE(kiosk().idlePrompt());
    EXPECT_NEAR(kiosk().idlePromptLeft().count(), 10000, 250);
    advance(5s);
    // The touch comes 5 s into the prompt's 10 s. It hides the prompt and starts the idle time
    // afresh, so the next prompt needs a full 90 s again.
    kiosk().touch();
    EXPECT_FALSE(kiosk().idlePrompt());
    EXPECT_EQ(kiosk().step(), KioskStep::order);

    advance(90s);
    ASSERT_TRUE(kiosk().idlePrompt());
    // 9750 ms is one quarter second short of the prompt's 10 s, and the next 250 ms end the
    // session.
    advance(9750ms);
    EXPECT_EQ(kiosk().step(), KioskStep::order);
    advance(250ms);
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    EXPECT_FALSE(kiosk().orderPreview());
    EXPECT_FALSE(kiosk().idlePrompt());
    // Starting over also drops the order preview and puts the language back for the next guest.
    EXPECT_EQ(l10n::Language::instance().language(), l10n::AppLanguage::en);

    // The welcome step itself never times out and stays quiet.
    int notified = 0;
    // Connected after the reset, so its signals are not counted. Five minutes is far more than the
    // 90 s + 10 s that would end an order step.
    QObject::connect(&kiosk(), &KioskController::changed, [&] { ++notified; });
    advance(5min);
    EXPECT_FALSE(kiosk().idlePrompt());
    EXPECT_EQ(notified, 0);
}

TEST_F(KioskTimersTest, TheStyleStepEndsAtTheBookedTimeAndStaffSkipWalksTheSteps)
{
    app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("christmas")});
    // One minute is booked, so 61 s end it while the guest is still choosing a style, and shooting
    // is passed over.
    addOrder("3333", "LV-30", 1);
    EXPECT_EQ(await(kiosk().enterPin("3333")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    advance(61s);
    EXPECT_EQ(kiosk().step(), KioskStep::qr);
    kiosk().staffSkip();
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    // On the welcome step there is nothing to skip, so the call leaves the step as it is.
    kiosk().staffSkip();
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);

    addOrder("4444", "LV-40", 5);
    EXPECT_EQ(await(kiosk().enterPin("4444")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    kiosk().staffSkip();
    // Leaving the style step needs events to run before shooting begins, so this waits, while the
    // skip from shooting to the QR step is checked at once.
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().step() == KioskStep::shooting; }));
    kiosk().staffSkip();
    EXPECT_EQ(kiosk().step(), KioskStep::qr);
}

TEST_F(KioskTimersTest, AnIdleCameraGetsATwoSecondLiveViewPulseAboutEveryMinute)
{
    kiosk();
    advance(59s);
    EXPECT_EQ(host_.callCount("startLiveView"), 0);
    advance(1250ms);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("startLiveView") == 1; }));
    // Waiting for events does not move the manual clock. The condition itself pushes it by 100 ms
    // on each check, or the pulse would not reach its end.
    ASSERT_TRUE(processEventsUntil([&] {
        clock_.advance(100ms);
        return host_.callCount("stopLiveView") == 1;
    }));
    EXPECT_FALSE(kiosk().liveOwned());
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    // 50 s after the pulse is still within the minute, so no second one may have started.
    advance(50s);
    EXPECT_EQ(host_.callCount("startLiveView"), 1);
}

TEST_F(KioskTimersTest, ARefusedSampleShotFallsBackToALiveViewFrame)
{
    app_->kiosk().update({.themeId = QStringLiteral("christmas")});
    // Refuses the sample shot that the style step takes by itself, which leaves a live view frame
    // as the other source.
    host_.script("capture", CameraAnswer::failure("busy", "Camera busy"));
    addOrder("8888", "LV-88");
    EXPECT_EQ(await(kiosk().enterPin("8888")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::style);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == 1; }));
    // Lets the refusal reach the kiosk before the frame is sent.
    drainEvents(20);
    QByteArray jpeg;
    {
        // A real JPEG is built in memory. The format is named because a buffer has no file name to
        // tell it from, and the block closes the buffer before the bytes are used.
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPG");
    }
    host_.sendLiveViewFrame(jpeg);
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().sample() != nullptr; }));
    EXPECT_TRUE(kiosk().sample()->path.endsWith(".jpg"));
    QFile written(kiosk().sample()->path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file must match the frame byte for byte, so the picture is stored without being encoded
    // again.
    EXPECT_EQ(written.readAll(), jpeg);
    EXPECT_EQ(kiosk().stylePhoto(), kiosk().sample());
    EXPECT_TRUE(app_->camera().log().join('\n').contains("Sample shot: "));
    // The refused capture was not repeated.
    EXPECT_EQ(host_.callCount("capture"), 1);
}

TEST_F(KioskTimersTest, ALiveViewThatFailsToStartIsTriedAgainTwoSecondsLater)
{
    app_->kiosk().update({.recordVideo = false, .themeId = QStringLiteral("mirelo")});
    // The scripted failure is used up by the first start; the second one below succeeds.
    host_.script("startLiveView", CameraAnswer::failure("busy", "Live view is busy"));
    addOrder("9999", "LV-99");
    EXPECT_EQ(await(kiosk().enterPin("9999")), std::nullopt);
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    EXPECT_EQ(host_.callCount("startLiveView"), 1);
    ASSERT_TRUE(kiosk().liveError());
    EXPECT_TRUE(kiosk().liveError()->contains("Live view is busy")) << kiosk().liveError()->toStdString();
    EXPECT_FALSE(kiosk().liveOwned());

    advance(1750ms);
    // Gives a retry that came too early the chance to show before the count is read. 1750 ms is
    // 250 ms short of the two seconds.
    drainEvents(20);
    EXPECT_EQ(host_.callCount("startLiveView"), 1);
    advance(250ms);
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().liveOwned(); }));
    EXPECT_EQ(host_.callCount("startLiveView"), 2);
    EXPECT_FALSE(kiosk().liveError());
    EXPECT_TRUE(app_->camera().liveViewActive());
    // Once the live view runs, more time must not start it again.
    advance(10s);
    EXPECT_EQ(host_.callCount("startLiveView"), 2);
}

} // namespace
} // namespace lumivare::testing
