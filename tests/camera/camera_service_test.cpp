/*
 * Exercises CameraService from both ends of a message link: the scripted host sends events and
 * answers calls, and the tests read the service's state, log and signals. Messages cross only
 * while the event loop runs, so a test settles or waits for a condition before it checks.
 * Time-outs run on a manual clock, whose count of pending timers also shows how far a start has
 * come. The rig builds the service at the first service() call, so whatever the host sends earlier
 * has to be kept for it.
 */
#include "camera/camera_rig.h"

#include "support/log_capture.h"
#include "support/scoped_environment.h"

#include <QFile>
#include <QSignalSpy>

#include <chrono>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// A card name that the automatic choice accepts; the HDMI tests depend on that.
const QString kCamLink = QStringLiteral("Cam Link 4K");

} // namespace

// Adds nothing to the rig; it only gives these tests a suite name of their own.
class CameraServiceTest : public CameraRig {};

TEST_F(CameraServiceTest, EventsSentBeforeListeningArriveInOrder)
{
    host_.sendLog("bridge up");
    host_.sendStatus("connecting", {{"name", "X-T5"}});
    host_.sendShot("/photos/DSCF0001.JPG");
    host_.sendStatus("ready", {{"name", "X-T5"}, {"supportsLiveView", true}, {"canCapture", false}});

    // This service() call creates the service. The spy is attached before settle() delivers the
    // waiting events, so the early shot is not missed.
    QSignalSpy shots(&service(), &CameraService::shot);
    settle();
    EXPECT_EQ(service().status(), CameraStatus::ready);
    EXPECT_EQ(service().cameraName(), "X-T5");
    EXPECT_EQ(service().supportsLiveView(), true);
    EXPECT_EQ(service().canCapture(), false);
    ASSERT_EQ(shots.count(), 1);
    EXPECT_EQ(shots.at(0).at(0).toString(), "/photos/DSCF0001.JPG");

    // start() forgets the camera: name and live view support become unknown and the status goes
    // back to waiting. The log is kept, with the new line after "bridge up".
    await(service().start("/photos"));
    settle();
    EXPECT_EQ(service().log(), (QStringList{"bridge up", QString::fromUtf8("Waiting for camera… saving to /photos")}));
    EXPECT_EQ(service().status(), CameraStatus::waiting);
    EXPECT_EQ(service().cameraName(), std::nullopt);
    EXPECT_EQ(service().supportsLiveView(), std::nullopt);
    EXPECT_EQ(host_.destination(), "/photos");
}

TEST_F(CameraServiceTest, StatusEventsKeepCapabilitiesAndRejectUnknownValues)
{
    // Called for its side effect: the service exists and listens before the first event.
    service();
    host_.sendStatus("ready", {{"name", "Z 6"}, {"supportsLiveView", true}, {"canCapture", true}});
    host_.sendStatus("ready", {{"name", "Z 6"}});
    settle();
    EXPECT_EQ(service().supportsLiveView(), true); // kept: the key was left out
    EXPECT_EQ(service().canCapture(), true);

    // An unknown status is dropped whole, so the name "other" is not taken over either. A log
    // message that is not text is dropped too, and the event after it still gets through.
    host_.sendStatus("sleeping", {{"name", "other"}});
    host_.sendEvent({{"type", "log"}, {"message", 42}});
    host_.sendLog("still handled");
    settle();
    EXPECT_EQ(service().status(), CameraStatus::ready);
    EXPECT_EQ(service().cameraName(), "Z 6");
    EXPECT_EQ(service().log(), QStringList{"still handled"});

    // A failed status clears both capabilities, unlike a ready status that leaves them out. The
    // stream error that follows is only logged and does not replace the camera's own error text.
    host_.sendStatus("failed", {{"name", "Z 6"}, {"error", "session refused"}});
    host_.sendStreamError("broken", "pipe closed");
    settle();
    EXPECT_EQ(service().status(), CameraStatus::failed);
    EXPECT_EQ(service().error(), "session refused");
    EXPECT_EQ(service().supportsLiveView(), std::nullopt);
    EXPECT_EQ(service().canCapture(), std::nullopt);
    EXPECT_EQ(service().log().last(), "Camera bridge error: pipe closed");
}

// Empty means the photo was taken. A text in a successful answer is a refusal in the host's words;
// a failure gives its message, or its code when the message is empty, as with "ptp-timeout".
TEST_F(CameraServiceTest, CaptureAnswersTheHostTextOrMapsTheTransportFailure)
{
    const std::pair<CameraAnswer, std::optional<QString>> cases[] = {
        {CameraAnswer::success(), std::nullopt},
        {CameraAnswer::success("The camera is busy taking a photo"), "The camera is busy taking a photo"},
        {CameraAnswer::failure("ptp", "PTP 0x2019"), "PTP 0x2019"},
        {CameraAnswer::failure("ptp-timeout", ""), "ptp-timeout"},
        {CameraAnswer::missing(), "Remote capture is not supported on Linux"},
    };
    for (const auto &[answer, expected] : cases) {
        // Scripted anew for each case, right before the call that is to receive it.
        host_.script("capture", answer);
        EXPECT_EQ(await(service().capture()), expected);
    }
    EXPECT_EQ(host_.callCount("capture"), 5);
}

TEST_F(CameraServiceTest, AMissingPlugInGivesTheNotSupportedTexts)
{
    // Passing true asks for USB directly, so no capture card is tried and the failure goes
    // straight to the caller.
    host_.script("startLiveView", CameraAnswer::missing());
    EXPECT_EQ(await(service().startLiveView(true)), "Live view is not supported on Linux");
    EXPECT_EQ(service().log().last(), "Live view: Live view is not supported on Linux");
    EXPECT_FALSE(service().liveViewActive());

    // HDMI falls back to USB, with the reason recorded.
    host_.setVideoInputs({{"card", kCamLink}});
    host_.script("startHdmi", CameraAnswer::missing());
    // USB now answers normally: the missing answer scripted above was used up by the first call.
    // The start counts as a success although HDMI failed; the reason is found only in
    // hdmiProblem() and the log.
    EXPECT_EQ(await(service().startLiveView()), std::nullopt);
    ASSERT_TRUE(service().hdmiProblem().has_value());
    // The flag is false because the card never started. It is true when the card started but
    // brought no picture.
    EXPECT_EQ(*service().hdmiProblem(), (HdmiProblem{kCamLink, false, "HDMI live view is not supported on Linux"}));
    EXPECT_TRUE(
        service().log().contains("HDMI live view (Cam Link 4K): HDMI live view is not supported on Linux. Using USB."));
    EXPECT_EQ(service().liveViewSource(), LiveViewSource::usb);
}

TEST_F(CameraServiceTest, TheLogKeepsTheLast500Lines)
{
    service();
    for (int i = 1; i <= 501; ++i)
        host_.sendLog(QString("line %1").arg(i));
    settle();
    ASSERT_EQ(service().log().size(), 500);
    EXPECT_EQ(service().log().first(), "line 2");
    EXPECT_EQ(service().log().last(), "line 501");
}

// The environment is restored only after TearDown() has destroyed the service, since members
// outlive that call.
class CameraNoteTest : public CameraRig {
protected:
    LogCapture log_;
    ScopedEnvironment environment_;
};

TEST_F(CameraNoteTest, NoteAppendsDatedLinesToTheLogFile)
{
    service().note("first");
    // 61 seconds change both the minute and the second, so a stamp that was reused or cut to
    // minutes would show.
    clock_.advance(61s);
    service().note("second line");

    QFile file(log_.logFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The clock's start is given in UTC while the file has local time; converting it here keeps
    // the test independent of the machine's time zone.
    const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC).toLocalTime();
    const QString expected = start.toString("yyyy-MM-dd HH:mm:ss") + " first\n" +
                             start.addSecs(61).toString("yyyy-MM-dd HH:mm:ss") + " second line\n";
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    EXPECT_EQ(service().log(), (QStringList{"first", "second line"}));
}

TEST_F(CameraNoteTest, WithoutAHomeNoteOnlyLogs)
{
    // Both variables have to go, as either could lead to a place for the log file. The note must
    // still reach the log in memory.
    environment_.set("XDG_STATE_HOME", std::nullopt);
    environment_.set("HOME", std::nullopt);
    service().note("kept in memory");
    EXPECT_EQ(service().log(), QStringList{"kept in memory"});
}

// "auto" looks for words in the name, whatever their case, and takes the first match in list
// order: "y" before "z". A plain "USB Video" does not match. An id picks that input even if "auto"
// would pass it over, and an id that is not in the list gives none, without falling back to
// "auto".
TEST(PickHdmiInput, ChoosesByNameWordsOrById)
{
    const QList<VideoInput> builtInAndCard = {{"a", "Built-in Camera"}, {"b", kCamLink}};
    const QList<VideoInput> usbVideo = {{"u", "USB Video"}};
    const QList<VideoInput> grabbers = {{"x", "FaceTime HD"}, {"y", "Generic VIDEO GRABBER"}, {"z", "Elgato HD60"}};
    struct Case {
        QList<VideoInput> inputs;
        QString setting;
        std::optional<QString> pickedId;
    };
    const Case cases[] = {
        {builtInAndCard, "auto", "b"},         {usbVideo, "auto", std::nullopt}, {grabbers, "auto", "y"},
        {builtInAndCard, "off", std::nullopt}, {builtInAndCard, "a", "a"},       {builtInAndCard, "gone", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<VideoInput> picked = CameraService::pickHdmiInput(c.inputs, c.setting);
        EXPECT_EQ(picked ? std::optional<QString>(picked->id) : std::nullopt, c.pickedId) << c.setting.toStdString();
    }
}

TEST_F(CameraServiceTest, HdmiLiveViewStartsOnItsFirstFrameAndPassesOnlyItsFrames)
{
    host_.setVideoInputs({{"builtin", "Built-in Camera"}, {"card", kCamLink}});
    QSignalSpy frames(&service(), &CameraService::liveViewFrame);
    // Not awaited yet, because the start completes only with the first frame. One pending timer
    // means that the wait for that frame has begun.
    auto start = service().startLiveView();
    ASSERT_TRUE(processEventsUntil([&] { return clock_.pendingCount() == 1; }));

    const channel::MethodCall call = host_.calls().last();
    EXPECT_EQ(call.method, "startHdmi");
    EXPECT_EQ(call.arguments.toMap(), (QVariantMap{{"id", "card"}, {"aspect", 1.5}}));

    // The first frame only ends the wait. It is not passed on, which is why the spy later holds
    // "second" alone.
    host_.sendHdmiFrame("first");
    EXPECT_EQ(await(std::move(start)), std::nullopt);
    EXPECT_TRUE(service().liveViewActive());
    EXPECT_EQ(service().liveViewSource(), LiveViewSource::hdmi);
    EXPECT_EQ(service().hdmiInputName(), kCamLink);
    EXPECT_EQ(service().log().last(), "Live view over HDMI: Cam Link 4K");
    EXPECT_EQ(host_.callCount("startLiveView"), 0);

    // Both sources can send at the same time; while HDMI is the source, a USB frame must not reach
    // the listeners.
    host_.sendLiveViewFrame("usb");
    host_.sendHdmiFrame("second");
    host_.sendStatus("waiting"); // the USB camera going away leaves HDMI running
    settle();
    ASSERT_EQ(frames.count(), 1);
    EXPECT_EQ(frames.at(0).at(0).toByteArray(), "second");
    EXPECT_EQ(service().liveViewSource(), LiveViewSource::hdmi);

    // An end without a reason is logged as "no picture", and the input's name is cleared along
    // with the source.
    host_.sendHdmiEnd(std::nullopt);
    settle();
    EXPECT_FALSE(service().liveViewActive());
    EXPECT_EQ(service().hdmiInputName(), std::nullopt);
    EXPECT_EQ(service().log().last(), "HDMI live view ended: no picture");
}

TEST_F(CameraServiceTest, AnHdmiCardWithoutPictureFallsBackToUsb)
{
    // The wait ends by its 8 s time-out, or at once when the capture ends.
    for (const bool endEvent : {false, true}) {
        SCOPED_TRACE(endEvent ? "end event" : "time-out");
        host_.setVideoInputs({{"card", kCamLink}});
        auto start = service().startLiveView();
        ASSERT_TRUE(processEventsUntil([&] { return clock_.pendingCount() == 1; }));
        if (endEvent) {
            host_.sendHdmiEnd(QString("The capture card is not connected"));
        } else {
            // One millisecond before the limit nothing may be stopped. Settling gives a stop sent
            // too early the time to arrive and be counted.
            clock_.advance(7999ms);
            settle();
            EXPECT_EQ(host_.callCount("stopHdmi"), 0);
            clock_.advance(1ms);
        }
        EXPECT_EQ(await(std::move(start)), std::nullopt);
        // The card is released before USB is started; the last two calls must come in this order.
        EXPECT_EQ(host_.methodNames().mid(host_.methodNames().size() - 2), (QStringList{"stopHdmi", "startLiveView"}));
        EXPECT_EQ(service().liveViewSource(), LiveViewSource::usb);
        // Both passes give the same reason: the text of the end event does not appear here.
        EXPECT_EQ(*service().hdmiProblem(), (HdmiProblem{kCamLink, true, "no picture"}));
        EXPECT_TRUE(service().log().contains(
            "HDMI live view: no picture from Cam Link 4K (is the camera on, with HDMI output?). Using USB."));
        // Live view has to be off before the next pass, as a start while it is running makes no
        // call to the host.
        await(service().stopLiveView());
    }
}

TEST_F(CameraServiceTest, StoppingWhileLiveViewStartsReallyStopsIt)
{
    // The three points where a start can be waiting: for the first HDMI frame, for the answer to
    // startHdmi, or for the answer to startLiveView.
    enum class Pending { firstFrame, hdmiAnswer, usbAnswer };
    for (const Pending pending : {Pending::firstFrame, Pending::hdmiAnswer, Pending::usbAnswer}) {
        SCOPED_TRACE(static_cast<int>(pending));
        host_.setVideoInputs({{"card", kCamLink}});
        if (pending == Pending::hdmiAnswer)
            host_.script("startHdmi", CameraAnswer::held());
        if (pending == Pending::usbAnswer)
            host_.script("startLiveView", CameraAnswer::held());
        // The host's call list grows over all passes, so each pass looks only at the calls made
        // after this index.
        const int callsBefore = static_cast<int>(host_.calls().size());

        auto start = service().startLiveView(pending == Pending::usbAnswer);
        // The stop must hit a start that is really waiting, so this goes on only once the timer or
        // the held call is there.
        ASSERT_TRUE(processEventsUntil([&] {
            return pending == Pending::firstFrame
                       ? clock_.pendingCount() == 1
                       : host_.heldCount(pending == Pending::usbAnswer ? "startLiveView" : "startHdmi") == 1;
        }));
        // Returns while the host's answer is still held: stopping does not wait for the start to
        // be answered.
        await(service().stopLiveView());
        // The late answer or frame arrives after the stop.
        if (pending == Pending::firstFrame)
            host_.sendHdmiFrame("late");
        else
            host_.release(pending == Pending::usbAnswer ? "startLiveView" : "startHdmi");

        EXPECT_EQ(await(std::move(start)), "Live view was stopped");
        settle();
        EXPECT_FALSE(service().liveViewActive());
        EXPECT_EQ(service().liveViewSource(), std::nullopt);
        // The timer for the first frame must not outlive the stop, or it could fire into a later
        // start.
        EXPECT_EQ(clock_.pendingCount(), 0);
        const QStringList sent = host_.methodNames().mid(callsBefore);
        const QString stop = pending == Pending::usbAnswer ? "stopLiveView" : "stopHdmi";
        EXPECT_EQ(sent.last(), stop);
        // Exactly one stop, and as the last call: a late answer may neither leave the source
        // running nor stop it twice. An HDMI start that was stopped must not fall back to USB
        // either, hence the 0 below.
        EXPECT_EQ(sent.count(stop), 1);
        EXPECT_EQ(pending == Pending::usbAnswer ? 1 : 0, sent.count("startLiveView"));

        // Nothing wanted: a camera coming back does not restart it.
        host_.sendStatus("ready", {{"supportsLiveView", true}});
        settle();
        EXPECT_EQ(host_.methodNames().mid(callsBefore), sent);
    }
}

TEST_F(CameraServiceTest, UsbLiveViewEndsWithTheCameraAndRestartsWhenItIsBack)
{
    host_.sendStatus("ready", {{"name", "EOS R6"}, {"supportsLiveView", true}, {"canCapture", true}});
    EXPECT_EQ(await(service().startLiveView()), std::nullopt); // no capture card: USB
    EXPECT_EQ(service().liveViewSource(), LiveViewSource::usb);
    EXPECT_EQ(await(service().startLiveView()), std::nullopt);
    EXPECT_EQ(host_.callCount("startLiveView"), 1); // already running: no call

    // With USB the picture comes from the camera itself, so its loss ends live view, while HDMI
    // keeps running through the same event.
    host_.sendStatus("waiting");
    settle();
    EXPECT_FALSE(service().liveViewActive());

    host_.sendStatus("ready", {{"name", "EOS R6"}, {"supportsLiveView", true}});
    // The restart is an asynchronous call of its own, so the test waits for its result. It happens
    // because live view was never stopped by the caller and is still wanted.
    ASSERT_TRUE(processEventsUntil([&] { return service().liveViewActive(); }));
    EXPECT_TRUE(service().log().contains("Camera back: restarting live view"));
    EXPECT_EQ(host_.callCount("startLiveView"), 2);

    host_.sendLiveViewEnd("The camera disconnected");
    settle();
    EXPECT_FALSE(service().liveViewActive());
    await(service().stopLiveView());
    EXPECT_EQ(host_.calls().last().method, "stopLiveView"); // sent even when nothing ran
}
