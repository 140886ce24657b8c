// The App's CameraService and the host's CameraBridge with the real HDMI capture on simulated
// capture cards, joined over the in-process messenger: the service's "auto" choice finds the
// capture card, leaves a webcam alone, and its live view shows the card's cropped frames.
#include "base/manual_clock.h"
#include "camera/camera_service.h"
#include "channel/binary_messenger.h"
#include "fakes/simulated_capture_devices.h"
#include "fakes/simulated_usb_bus.h"
#include "host/camera/bridge/camera_bridge.h"
#include "host/camera/bridge/v4l2_capture.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// The simulated devices are told apart by these paths, which also serve to count opens and check
// streaming.
const QString kWebcam = QStringLiteral("/dev/v4l/by-id/usb-Chicony_Integrated_Camera-video-index0");
const QString kCard = QStringLiteral("/dev/v4l/by-id/usb-MACROSILICON_USB3_Video-video-index0");

// No maker tethers are handed to the bridge and no camera is plugged into the bus, so HDMI is the
// only source that can deliver frames here.
class HdmiContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        // The webcam is there before the service starts, in every test. The card is added later by
        // the tests that need it, so it has to be found when live view starts.
        devices->add({kWebcam, QStringLiteral("Integrated Camera: Integrated C")});
        host::CameraBridge::Parts parts;
        parts.bus = [simulatedBus = bus](host::LogFunction) { return simulatedBus; };
        // The real capture code works on the same simulated devices that the test adds, unplugs
        // and sends frames from.
        parts.hdmi = std::make_unique<host::V4l2Capture>(devices);
        parts.clock = &clock;
        bridge = std::make_unique<host::CameraBridge>(link.hostSide(), std::move(parts));
        service = std::make_unique<CameraService>(link.appSide(), clock);
        run(service->start(folder.path()));
    }

    void TearDown() override
    {
        // The service and the bridge go first, while the link, clock and devices they use still
        // exist.
        service.reset();
        bridge.reset();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    // Runs the task to its end with the service's time moving on; whenever the card streams,
    // it sends a frame every 100 ms of that time.
    template <typename T>
    T run(QCoro::Task<T> &&task)
    {
        auto outcome = std::make_shared<detail::Outcome<T>>();
        auto runner = detail::settle<T>(std::move(task), outcome);
        drive([&] { return outcome->done; });
        // drive() returns in silence when its time bound runs out, so whether the call finished is
        // checked here.
        EXPECT_TRUE(outcome->done) << "the call was never answered";
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        return outcome->value.value_or(T());
    }

    void run(QCoro::Task<> &&task)
    {
        auto outcome = std::make_shared<detail::Outcome<bool>>();
        auto runner = detail::settleVoid(std::move(task), outcome);
        drive([&] { return outcome->done; });
        EXPECT_TRUE(outcome->done) << "the call was never answered";
        if (outcome->error)
            std::rethrow_exception(outcome->error);
    }

    // Reports nothing about why it ended, so callers check their condition again afterwards. There
    // is no limit in simulated time, only the real one.
    void drive(const std::function<bool()> &done)
    {
        const QDeadlineTimer hang(20000); // a bound against a hang only
        while (!done() && !hang.hasExpired()) {
            clock.advance(10ms);
            cardTime += 10ms;
            // Time moves in steps of 10 ms, so every tenth step sends a frame: at 100 ms, 200 ms
            // and so on.
            if (cardTime % 100ms == 0ms)
                devices->sendFrame(kCard, cardTime);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    QTemporaryDir folder;
    ManualClock clock;
    // Kept between calls of drive(), so the frame times go on rising through a whole test.
    std::chrono::milliseconds cardTime{0};
    std::shared_ptr<SimulatedUsbBus> bus = std::make_shared<SimulatedUsbBus>(clock);
    std::shared_ptr<SimulatedCaptureDevices> devices = std::make_shared<SimulatedCaptureDevices>();
    channel::MessengerLink link;
    std::unique_ptr<host::CameraBridge> bridge;
    std::unique_ptr<CameraService> service;
};

} // namespace

TEST_F(HdmiContractTest, AutoTakesTheCaptureCardAndItsCroppedFramesBecomeTheLiveView)
{
    devices->add({kCard, QStringLiteral("USB3 HDMI Capture")});
    QSignalSpy frames(service.get(), &CameraService::liveViewFrame);

    EXPECT_EQ(run(service->startLiveView()), std::nullopt);
    EXPECT_EQ(service->liveViewSource(), LiveViewSource::hdmi);
    EXPECT_EQ(service->hdmiInputName(), "USB3 HDMI Capture");
    EXPECT_EQ(service->hdmiProblem(), std::nullopt);
    // Zero opens means that the webcam was passed over without being opened even to look at it.
    EXPECT_EQ(devices->opens(kWebcam), 0) << "the webcam is left alone";
    ASSERT_TRUE(devices->streaming(kCard));

    drive([&] { return frames.count() >= 2; });
    // Stops the test if the wait ran out, because frames.last() below needs at least one frame.
    ASSERT_GE(frames.count(), 2);
    // The frame is decoded to show that it is a whole JPEG; 1620 by 1080 is the cropped size, a
    // ratio of 3 to 2.
    EXPECT_EQ(QImage::fromData(frames.last().at(0).toByteArray(), "JPG").size(), QSize(1620, 1080));

    run(service->stopLiveView());
    EXPECT_FALSE(service->liveViewActive());
    EXPECT_FALSE(devices->streaming(kCard));
}

TEST_F(HdmiContractTest, AnUnpluggedCardEndsHdmiLiveView)
{
    devices->add({kCard, QStringLiteral("USB3 HDMI Capture")});
    EXPECT_EQ(run(service->startLiveView()), std::nullopt);
    // Without HDMI live view running, pulling the card would prove nothing, so the test stops here
    // if it is not.
    ASSERT_EQ(service->liveViewSource(), LiveViewSource::hdmi);

    devices->unplug(kCard);
    drive([&] { return !service->liveViewActive(); });
    EXPECT_FALSE(service->liveViewActive());
    EXPECT_EQ(service->liveViewSource(), std::nullopt);
    EXPECT_TRUE(service->log().contains("HDMI live view ended: The capture card was unplugged"))
        << service->log().join("\n").toStdString();
}

TEST_F(HdmiContractTest, WithOnlyAWebcamLiveViewGoesToTheUsbCamera)
{
    // The message is the one for a missing USB camera, which shows that the automatic choice moved
    // on to USB after finding no card.
    EXPECT_EQ(run(service->startLiveView()), "No camera connected");
    EXPECT_EQ(devices->opens(kWebcam), 0);
    // Under the automatic choice, having no capture card is not reported as an HDMI problem.
    EXPECT_EQ(service->hdmiProblem(), std::nullopt);
    EXPECT_FALSE(service->liveViewActive());
}
