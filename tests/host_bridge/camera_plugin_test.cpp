// The camera plug-in as the program registers it: the machine's USB bus and capture cards.
#include "host_bridge/bridge_harness.h"

#include "channel/binary_messenger.h"
#include "channel/event_channel.h"
#include "channel/method_channel.h"
#include "host/camera/bridge/zelk_camera_plugin.h"
#include "host/platform/video/v4l2_devices.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::await;

// The plug-in runs against the real device list, so the expected cards are read from the machine
// instead of being fixed in the test.
TEST(ZelkCameraPlugin, AnswersStartAndVideoInputsOnTheMachinesBus)
{
    lumivare::testing::LogCapture log; // keeps the log file out of the home
    QTemporaryDir destination;
    channel::MessengerLink link;
    // The plug-in and the test's channels hold the two ends of one link, which is declared first
    // and so destroyed after them.
    host::ZelkCameraPlugin plugin(link.hostSide());
    channel::MethodChannel methods(link.appSide(), "zelkstudio/camera");
    channel::EventStream events(link.appSide(), "zelkstudio/camera/events");
    QList<QVariantMap> received;
    events.listen([&](const QVariant &event) { received << event.toMap(); });

    EXPECT_FALSE(await(methods.invoke("start", QVariantMap{{"destination", destination.path()}})).isValid());
    const QVariant inputs = await(methods.invoke("videoInputs"));
    // The type is checked by itself because toList() of an invalid value is an empty list too,
    // which would match a machine with no cards.
    EXPECT_EQ(inputs.typeId(), QMetaType::QVariantList);
    QVariantList machineCards; // usually none where tests run
    for (const host::CaptureCard &card : host::V4l2Devices().cards())
        machineCards.append(QVariantMap{{"id", card.id}, {"name", card.name}});
    EXPECT_EQ(inputs.toList(), machineCards);
    EXPECT_EQ(await(methods.invoke("startHdmi", QVariantMap{{"id", "video0"}})), "The capture card is not connected");

    // Two events must have arrived before at(0) is read. The log line has to be the first, while
    // the status may stand at any later place.
    ASSERT_TRUE(lumivare::testing::processEventsUntil([&] { return received.size() >= 2; }));
    EXPECT_EQ(received.at(0),
              (QVariantMap{{"type", "log"}, {"message", "Waiting for camera… saving to " + destination.path()}}));
    EXPECT_TRUE(received.contains(QVariantMap{{"type", "status"}, {"status", "waiting"}}));
    EXPECT_EQ(plugin.bridge().destination(), destination.path());
}
