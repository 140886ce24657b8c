// The HDMI capture on simulated capture cards: starting and its errors, the frame intake, and how
// the capture ends.
#include "fakes/simulated_capture_devices.h"
#include "host/camera/bridge/v4l2_capture.h"
#include "support/event_loop.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

const QString kCard = QStringLiteral("/dev/v4l/by-id/usb-MACROSILICON_USB3_Video-video-index0");
const QString kOther = QStringLiteral("/dev/video4@usb-0000:00:14.0-2");

// Each test gets two simulated cards and a capture whose frames and stop notices are collected in
// lists. The callbacks are set before any start, and the tests drive the event loop themselves, so
// they decide when the main thread sees something.
class V4l2CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devices->add({kCard, QStringLiteral("USB3 HDMI Capture")});
        // This card sends YUYV at 1920x1080, so tests that use both cards cover that way through
        // the encoder too.
        devices->add({kOther, QStringLiteral("Cam Link 4K"), CaptureFormat::yuyv, {1920, 1080}});
        capture.setOnFrame([this](const QByteArray &jpeg) { frames << jpeg; });
        capture.setOnStopped([this](const QString &reason) { stops << reason; });
    }

    // Starts the capture and waits for the completion, which must not come inside `start`.
    ErrorText start(const QString &id, double aspect = 1.5)
    {
        // The completion writes into these two locals, so the helper runs the event loop until it
        // has come and then returns the answer. No value in the answer means that the card
        // started.
        bool done = false;
        ErrorText answer;
        capture.start(id, aspect, [&](ErrorText error) {
            done = true;
            answer = error;
        });
        EXPECT_FALSE(done) << "the completion comes later";
        EXPECT_TRUE(processEventsUntil([&] { return done; }));
        return answer;
    }

    // A frame at the time, and then the main thread catches up.
    void frameAt(std::chrono::milliseconds at, const QString &id = kCard)
    {
        // Frames reach the callback through the event loop. Without the drain the next frame would
        // find this one still in flight and be dropped.
        devices->sendFrame(id, at);
        drainEvents();
    }

    // Has to be declared before the capture, which is built from it: members are initialised in
    // the order of their declaration.
    std::shared_ptr<SimulatedCaptureDevices> devices = std::make_shared<SimulatedCaptureDevices>();
    V4l2Capture capture{devices};
    QList<QByteArray> frames;
    QStringList stops;
};

} // namespace

TEST_F(V4l2CaptureTest, ListsTheCardsWithTheirIdsAndNames)
{
    const QList<VideoInput> inputs = capture.inputs();
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs.at(0).id, kCard);
    EXPECT_EQ(inputs.at(0).name, "USB3 HDMI Capture");
    EXPECT_EQ(inputs.at(1).id, kOther);
    EXPECT_EQ(inputs.at(1).name, "Cam Link 4K");
}

TEST_F(V4l2CaptureTest, AStartThatFailsSaysWhyAndKeepsNothing)
{
    struct Case {
        const char *what;
        int openError;
        QString id;
        QString expected;
    };
    const QString busy = QStringLiteral("/dev/video6@usb-busy");
    // An openError of 0 means that the card is not added at all, so the start fails at the lookup.
    // The others are added and fail when they are opened. ENOENT gives the same message as an
    // unknown id, since for the user both mean that the card is gone.
    const Case cases[] = {
        {"unknown id", 0, QStringLiteral("/dev/video9@usb-gone"), "The capture card is not connected"},
        {"node gone before it opened (ENOENT)", ENOENT, QStringLiteral("/dev/video6@usb-enoent"),
         "The capture card is not connected"},
        {"another app streams from it (EBUSY)", EBUSY, busy, "The capture card is in use by another app"},
        {"not ours to open (EACCES)", EACCES, QStringLiteral("/dev/video6@usb-eacces"),
         "Lumivare may not open the capture card. Add your user to the video group."},
        {"neither MJPEG nor YUYV", SimulatedCaptureDevices::kNoUsableFormat, QStringLiteral("/dev/video6@usb-nv12"),
         "Cannot read pictures from the capture card"},
        {"any other error", EIO, QStringLiteral("/dev/video6@usb-eio"),
         "Cannot open the capture card: Input/output error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.openError != 0)
            devices->add({c.id, QStringLiteral("Card"), CaptureFormat::mjpeg, {1920, 1080}, c.openError});
        EXPECT_EQ(start(c.id), c.expected);
        EXPECT_FALSE(devices->streaming(c.id));
        // The simulated card returns false when nobody streams from it, which shows that a failed
        // start left nothing open.
        EXPECT_FALSE(devices->sendFrame(c.id, 0ms));
    }
    // After six failures the same capture must still be able to start. The failures were answered
    // through the completion alone, so no stop notice may have come as well.
    EXPECT_EQ(start(kCard), std::nullopt);
    EXPECT_TRUE(devices->streaming(kCard));
    EXPECT_TRUE(stops.isEmpty());
}

TEST_F(V4l2CaptureTest, AtMostThirtyFramesASecondByTheFramesOwnTime)
{
    struct Case {
        const char *what;
        QList<int> times; // ms
        int handedOut;
    };
    // The gap is measured from the last accepted frame and must exceed 1/30 s, about 33.3 ms. For
    // 0, 33, 34, 67, 68 that accepts 0, drops 33, accepts 34, drops 67 as 33 ms later, and accepts
    // 68. In the last case 500 lies before 1000 and is accepted as a new beginning, so 520 is
    // measured from 500 and dropped.
    const Case cases[] = {
        {"20 ms apart: every other one dropped", {0, 20, 40, 60, 80, 100}, 3},
        {"40 ms apart: none dropped", {0, 40, 80, 120, 160}, 5},
        {"33 ms is within 1/30 s, 34 ms is not", {0, 33, 34, 67, 68}, 3},
        {"a time that goes back counts as new", {1000, 500, 520}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(start(kCard), std::nullopt);
        frames.clear();
        for (int time : c.times)
            frameAt(std::chrono::milliseconds(time));
        EXPECT_EQ(frames.size(), c.handedOut);
    }
}

TEST_F(V4l2CaptureTest, AFrameWhileOneIsInFlightIsDroppedAndItsTimeDoesNotCount)
{
    ASSERT_EQ(start(kCard), std::nullopt);
    // These two frames are sent without running the event loop in between, so the first is still
    // in flight when the second arrives.
    devices->sendFrame(kCard, 0ms);
    devices->sendFrame(kCard, 100ms); // the first still waits for the main thread
    drainEvents();
    EXPECT_EQ(frames.size(), 1);
    // Had the dropped frame at 100 ms been counted, this one would be 20 ms after it and be
    // refused.
    frameAt(120ms); // 120 ms after the last accepted frame, whatever came at 100 ms
    EXPECT_EQ(frames.size(), 2);
}

TEST_F(V4l2CaptureTest, AFrameThatCannotBeEncodedStillCountsAsTheLastOne)
{
    ASSERT_EQ(start(kCard), std::nullopt);
    // The bytes are no JPEG, so the frame is accepted for its time and then fails in the encoder.
    SimulatedFrame damaged{CaptureFormat::mjpeg, 1920, 1080, 0, QByteArray(2048, '\x11')};
    devices->sendFrame(kCard, damaged, 0ms);
    drainEvents();
    frameAt(20ms);
    EXPECT_TRUE(frames.isEmpty()) << "within 1/30 s of the damaged frame";
    // 40 ms after the damaged frame and 20 ms after the dropped one. It is accepted because the
    // dropped frame did not move the limit.
    frameAt(40ms);
    EXPECT_EQ(frames.size(), 1);
}

TEST_F(V4l2CaptureTest, FramesAreCroppedToTheRequestedAspectOr1Point5)
{
    struct Case {
        double aspect;
        QSize size;
    };
    const Case cases[] = {
        {1.5, {1620, 1080}}, {0, {1620, 1080}}, {-1, {1620, 1080}}, {std::nan(""), {1620, 1080}}, {1.25, {1350, 1080}}};
    // The time runs on over all cases and both cards in steps of 100 ms, so no frame is lost to
    // the limit of thirty a second.
    int time = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.aspect);
        for (const QString &id : {kCard, kOther}) {
            ASSERT_EQ(start(id, c.aspect), std::nullopt);
            frames.clear();
            frameAt(std::chrono::milliseconds(time += 100), id);
            ASSERT_EQ(frames.size(), 1);
            EXPECT_EQ(QImage::fromData(frames.first(), "JPG").size(), c.size);
        }
    }
}

TEST_F(V4l2CaptureTest, AnUnplugOrAStreamErrorStopsTheCaptureWithOneStopNotice)
{
    struct Case {
        const char *what;
        std::function<void(SimulatedCaptureDevices &)> end;
        QString reason;
    };
    // ENODEV in the stream is reported in the same words as an unplug, since either can be the
    // first sign that the card is gone. Other errors carry the system's text, and 0, which has
    // none, becomes "unknown".
    const Case cases[] = {
        {"unplugged", [](SimulatedCaptureDevices &d) { d.unplug(kCard); }, "The capture card was unplugged"},
        {"gone while streaming (ENODEV)", [](SimulatedCaptureDevices &d) { d.failStream(kCard, ENODEV); },
         "The capture card was unplugged"},
        {"a stream error", [](SimulatedCaptureDevices &d) { d.failStream(kCard, EPROTO); },
         "Capture error: Protocol error"},
        {"an error without words", [](SimulatedCaptureDevices &d) { d.failStream(kCard, 0); },
         "Capture error: unknown"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs devices and a capture of its own, because ending the stream may take the
        // card away for good.
        devices = std::make_shared<SimulatedCaptureDevices>();
        devices->add({kCard, QStringLiteral("USB3 HDMI Capture")});
        V4l2Capture card(devices);
        QStringList ends;
        card.setOnStopped([&](const QString &reason) { ends << reason; });
        bool started = false;
        card.start(kCard, 1.5, [&](ErrorText error) { started = !error; });
        ASSERT_TRUE(processEventsUntil([&] { return started; }));

        // The second call stands for a card that reports its end twice. The capture must already
        // be closed by then, so a single reason arrives.
        c.end(*devices);
        c.end(*devices);
        drainEvents();
        EXPECT_EQ(ends, QStringList{c.reason});
        EXPECT_FALSE(devices->streaming(kCard));
    }
}

TEST_F(V4l2CaptureTest, StopIsSafeTwiceAndAnythingAfterItIsQuiet)
{
    capture.stop(); // nothing running
    ASSERT_EQ(start(kCard), std::nullopt);
    frameAt(0ms);
    ASSERT_EQ(frames.size(), 1);

    // This frame was taken from the card but not yet handed out. Stopping has to discard it, or
    // the callback would get a picture after the stop.
    devices->sendFrame(kCard, 100ms); // in flight when the capture stops
    capture.stop();
    capture.stop();
    EXPECT_FALSE(devices->streaming(kCard));
    // The card is no longer streaming, so its removal does not concern the capture.
    devices->unplug(kCard);
    drainEvents();
    EXPECT_EQ(frames.size(), 1);
    EXPECT_TRUE(stops.isEmpty()) << "no stop notice for stop, nor for an unplug after it";
}

TEST_F(V4l2CaptureTest, ASecondStartStopsTheFirstAndWhenItFailsNothingRuns)
{
    ASSERT_EQ(start(kCard), std::nullopt);
    frameAt(0ms);
    ASSERT_EQ(frames.size(), 1);

    bool done = false;
    ErrorText answer;
    // Calls start directly and not through the helper, since the helper would run the event loop
    // before the state in between can be checked.
    capture.start(QStringLiteral("/dev/video7@usb-not-here"), 1.5, [&](ErrorText error) {
        done = true;
        answer = error;
    });
    // Checked before any event is processed, so the first card has to be closed inside the call to
    // start and not later with the answer.
    EXPECT_FALSE(devices->streaming(kCard)) << "the first card is closed before the second is looked up";
    ASSERT_TRUE(processEventsUntil([&] { return done; }));
    EXPECT_EQ(answer, "The capture card is not connected");

    EXPECT_FALSE(devices->sendFrame(kCard, 100ms));
    devices->unplug(kCard);
    drainEvents();
    EXPECT_EQ(frames.size(), 1);
    EXPECT_TRUE(stops.isEmpty());

    // And the card can be started again afterwards.
    devices->add({kCard, QStringLiteral("USB3 HDMI Capture")});
    // The card had to be added again, because the unplug above removed it from the simulated
    // devices.
    ASSERT_EQ(start(kCard), std::nullopt);
    frameAt(200ms);
    EXPECT_EQ(frames.size(), 2);
    // Counts the first start and this one. The failed start in between was for another id and must
    // not have opened this card again.
    EXPECT_EQ(devices->opens(kCard), 2);
}
