/*
 * Follows the shutter from a press through the countdown and the capture to its error text. Time
 * passes only when a test advances the manual clock, while the capture call needs the event loop
 * to reach the scripted host, so tests do first the one and then the other. The last part checks
 * the table that turns raw camera errors into texts for the user.
 */
#include "camera/camera_rig.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "channel/protocol.h"

#include <QSignalSpy>

#include <chrono>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

class ShutterTest : public CameraRig {
protected:
    // The shutter was built on the service, so it has to go before the rig destroys the service.
    void TearDown() override
    {
        shutter_.reset();
        CameraRig::TearDown();
    }

    // Built at the first use, which lets a test change the settings or script the host beforehand.
    Shutter &shutter()
    {
        if (!shutter_)
            shutter_ = std::make_unique<Shutter>(service(), settings_, clock_);
        return *shutter_;
    }

    // The counts that listeners saw, in order (-1 for none).
    std::vector<int> counts_;
    void recordCounts()
    {
        // The connection has no context object and ends with the shutter, which TearDown()
        // destroys while counts_ still exists.
        QObject::connect(&shutter(), &Shutter::changed,
                         [this] { counts_.push_back(shutter().countdown().value_or(-1)); });
    }

    TetherSettings settings_;
    std::unique_ptr<Shutter> shutter_;
};

TEST_F(ShutterTest, CountsDownOneASecondAndThenCaptures)
{
    recordCounts();
    shutter().shoot();
    // The press itself shows 5 and the four ticks show 4 to 1; only the fifth second takes the
    // photo, so no capture may be seen before.
    for (int second = 1; second <= 4; ++second) {
        clock_.advance(1s);
        settle();
        EXPECT_EQ(host_.callCount("capture"), 0) << second;
    }
    EXPECT_EQ(counts_, (std::vector<int>{5, 4, 3, 2, 1}));
    clock_.advance(1s);
    // Busy is set within advance() itself, before the call has crossed to the host, so there is no
    // moment in which another press could slip in.
    EXPECT_TRUE(shutter().busy());
    EXPECT_EQ(shutter().countdown(), std::nullopt);
    ASSERT_TRUE(processEventsUntil([&] { return !shutter().busy(); }));
    EXPECT_EQ(host_.callCount("capture"), 1);
    EXPECT_EQ(shutter().error(), std::nullopt);
    EXPECT_EQ(clock_.pendingCount(), 0);
}

TEST_F(ShutterTest, ASecondPressCancelsAndAThirdStartsAfresh)
{
    settings_.setCountdown(3);
    shutter().shoot();
    clock_.advance(1s);
    EXPECT_EQ(shutter().countdown(), 2);
    shutter().shoot();
    EXPECT_EQ(shutter().countdown(), std::nullopt);
    // Well past the cancelled countdown, to show that none of its ticks survived. The next press
    // starts from the full 3, not from the 2 that was left.
    clock_.advance(10s);
    settle();
    EXPECT_EQ(host_.callCount("capture"), 0);

    shutter().shoot();
    EXPECT_EQ(shutter().countdown(), 3);
    // A single step of three seconds has to run all three ticks, including those set up on the
    // way.
    clock_.advance(3s);
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == 1 && !shutter().busy(); }));
}

TEST_F(ShutterTest, ShootsAtOnceAndIgnoresPressesWhileBusy)
{
    settings_.setCountdown(0);
    recordCounts();
    host_.script("capture", CameraAnswer::held());
    shutter().shoot();
    EXPECT_TRUE(shutter().busy());
    EXPECT_EQ(counts_, std::vector<int>{-1}); // busy, without any count
    ASSERT_TRUE(processEventsUntil([&] { return host_.heldCount("capture") == 1; }));

    // With a countdown set, a press that got through would show a count; the next one tries the
    // way without a countdown. Both must be ignored while the capture is held.
    settings_.setCountdown(5);
    shutter().shoot();
    shutter().shoot(true);
    EXPECT_EQ(shutter().countdown(), std::nullopt);
    host_.release("capture", "The camera is busy taking a photo");
    ASSERT_TRUE(processEventsUntil([&] { return !shutter().busy(); }));
    EXPECT_EQ(host_.callCount("capture"), 1);
    // The error keeps the host's own text; shootErrorMessage() is not applied to it here.
    EXPECT_EQ(shutter().error(), "The camera is busy taking a photo");

    // `now` skips the countdown; a new press clears the last error.
    shutter().shoot(true);
    EXPECT_EQ(shutter().error(), std::nullopt);
    ASSERT_TRUE(processEventsUntil([&] { return !shutter().busy(); }));
    EXPECT_EQ(host_.callCount("capture"), 2);
}

TEST_F(ShutterTest, ACaptureThatThrowsEndsInTheError)
{
    // A broken answer from the plug-in: the channel cannot decode it.
    link_.hostSide().setMessageHandler(
        protocol::camera::kMethodChannel,
        [](const QByteArray &, channel::BinaryReply reply) { reply(QByteArray("\x2a", 1)); });
    shutter().shoot(true);
    // A failure by exception must clear busy as well, or the shutter would ignore later presses.
    // The text is only checked for not being empty.
    ASSERT_TRUE(processEventsUntil([&] { return !shutter().busy(); }));
    ASSERT_TRUE(shutter().error().has_value());
    EXPECT_FALSE(shutter().error()->isEmpty());
}

// The focus texts win over the busy code when an error has both. Matching is case-sensitive, so
// "Could Not Focus" is treated as unknown and put after the general prefix.
TEST(ShootErrorMessage, MapsCameraErrorsToUserTexts)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    const std::pair<QString, QString> cases[] = {
        {"Canon: could not focus (0xA102)",
         "The camera could not focus. Step back a little, or move the camera further away."},
        {"Nikon focus: InitiateCapture failed",
         "The camera could not focus. Step back a little; if it keeps happening, turn the camera off and on again."},
        {"InitiateCapture answered 0x2019", "The camera is busy. Turn the camera off and on again."},
        {"could not focus, then 0x2019",
         "The camera could not focus. Step back a little, or move the camera further away."},
        {"Could Not Focus", "Could not shoot: Could Not Focus"},
        {"The camera did not answer in time", "Could not shoot: The camera did not answer in time"},
    };
    for (const auto &[error, message] : cases)
        EXPECT_EQ(shootErrorMessage(error), message) << error.toStdString();
    // Without a chosen language the texts are Vietnamese, which the last check relies on.
    l10n::Language::instance().resetForTesting();
    EXPECT_EQ(shootErrorMessage("x"), QString::fromUtf8("Không chụp được: x"));
}
