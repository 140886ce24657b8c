// The camera bridge with the real HDMI capture on simulated capture cards, through the camera
// channels: the cards are listed, frames become "hdmi" events until stopHdmi, and an unplugged
// card ends them with its reason.
#include "fakes/simulated_capture_devices.h"
#include "host/camera/bridge/v4l2_capture.h"
#include "host_bridge/bridge_harness.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

const QString kCard = QStringLiteral("/dev/v4l/by-id/usb-MACROSILICON_USB3_Video-video-index0");
const QString kBusy = QStringLiteral("/dev/video2@usb-0000:00:14.0-4");

class HdmiBridgeTest : public ::testing::Test {
protected:
    HdmiBridgeTest()
    {
        // The cards are added after the harness is built, so the listing test also shows that the
        // bridge does not need them at construction.
        devices->add({kCard, QStringLiteral("USB3 HDMI Capture")});
        devices->add({kBusy, QStringLiteral("Cam Link 4K"), host::CaptureFormat::yuyv, {1920, 1080}, EBUSY});
        harness.listen();
    }

    QVariant startHdmi(const QString &id)
    {
        return harness.call("startHdmi", QVariantMap{{"id", id}, {"aspect", 1.5}});
    }

    void frameAt(std::chrono::milliseconds at)
    {
        devices->sendFrame(kCard, at);
        // Lets the frame pass through the bridge before the caller counts events.
        harness.settle();
    }

    QList<QVariantMap> hdmiEvents() const { return harness.ofType("hdmi"); }

    // Has to stay above harness, whose initializer passes this pointer on; the test and the
    // capture then work on the same simulated cards.
    std::shared_ptr<SimulatedCaptureDevices> devices = std::make_shared<SimulatedCaptureDevices>();
    BridgeHarness harness{{}, std::make_unique<host::V4l2Capture>(devices)};
};

} // namespace

TEST_F(HdmiBridgeTest, TheCardsAreListedAndTheirFramesAreHdmiEventsUntilStopHdmi)
{
    EXPECT_EQ(harness.call("videoInputs"),
              QVariant(QVariantList{QVariantMap{{"id", kCard}, {"name", "USB3 HDMI Capture"}},
                                    QVariantMap{{"id", kBusy}, {"name", "Cam Link 4K"}}}));

    // An invalid value means the start succeeded; a refusal would be a text.
    EXPECT_FALSE(startHdmi(kCard).isValid());
    frameAt(0ms);
    frameAt(100ms);
    const QList<QVariantMap> frames = hdmiEvents();
    ASSERT_EQ(frames.size(), 2);
    for (const QVariantMap &event : frames) {
        // QVariantMap keeps its keys sorted, so this order is fixed. A frame carries no "active"
        // or "error" key, which sets it apart from an end event.
        EXPECT_EQ(event.keys(), (QStringList{"jpeg", "type"}));
        // startHdmi asks for an aspect of 1.5, so a height of 1080 gives a width of 1080 × 1.5 =
        // 1620.
        EXPECT_EQ(QImage::fromData(event.value("jpeg").toByteArray(), "JPG").size(), QSize(1620, 1080));
    }

    EXPECT_FALSE(harness.call("stopHdmi").isValid());
    EXPECT_FALSE(devices->streaming(kCard));
    frameAt(200ms);
    EXPECT_EQ(hdmiEvents().size(), 2) << "no frame, and no end event, after stopHdmi";
}

TEST_F(HdmiBridgeTest, AnUnpluggedCardEndsTheHdmiEventsWithItsReason)
{
    EXPECT_FALSE(startHdmi(kCard).isValid());
    frameAt(0ms);
    devices->unplug(kCard);
    harness.settle();
    // This frame comes after the unplug and must add nothing: the two events are the picture from
    // 0 ms and the end event.
    frameAt(100ms);

    const QList<QVariantMap> events = hdmiEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(events.at(0).contains("jpeg"));
    EXPECT_EQ(events.at(1),
              (QVariantMap{{"type", "hdmi"}, {"active", false}, {"error", "The capture card was unplugged"}}));
    EXPECT_TRUE(harness.hasLog("HDMI live view stopped: The capture card was unplugged"));
}

TEST_F(HdmiBridgeTest, ACardInUseIsAnsweredWithItsTextAndStartsNothing)
{
    EXPECT_EQ(startHdmi(kBusy), "The capture card is in use by another app");
    EXPECT_TRUE(harness.hasLog("HDMI live view: The capture card is in use by another app"));
    // The refusal shows in the answer and the log alone. No end event is sent, since no live view
    // had started.
    EXPECT_FALSE(devices->streaming(kBusy));
    EXPECT_TRUE(hdmiEvents().isEmpty());
}
