// The camera bridge with a maker tether from the registry: readiness and capabilities, shots
// saved by the tether alone, unplugging during live view, and a second camera taking over.
#include "host_bridge/bridge_harness.h"
#include "host_bridge/scripted_tether.h"

#include "ptp/ptp_codes.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

class BridgeTetherTest : public ::testing::Test {
protected:
    std::shared_ptr<TetherRecord> record = std::make_shared<TetherRecord>();
    BridgeHarness harness{registry()};

    host::TetherRegistry registry()
    {
        host::TetherRegistry tethers;
        tethers.add(host::CameraMaker::fujifilm, scriptedTetherFactory(record));
        tethers.add(host::CameraMaker::nikon, scriptedTetherFactory(record));
        return tethers;
    }

    void SetUp() override
    {
        harness.call("start", QVariantMap{{"destination", harness.destination()}});
        harness.listen();
    }

    // A Fujifilm switched to tether shooting: it can take a picture on command.
    std::shared_ptr<SimulatedUsbCamera> tetheringFujifilm()
    {
        auto camera = harness.makeCamera(SimulatedMaker::fujifilm);
        camera->personality().operations.append(ptp::InitiateCapture);
        return camera;
    }

    qsizetype indexOf(const QVariantMap &event, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < harness.events.size(); ++i)
            if (harness.events.at(i) == event)
                return i;
        return -1;
    }
};

const QVariantMap kDisconnectedEnd{{"type", "liveview"}, {"active", false}, {"error", "The camera disconnected"}};

} // namespace

TEST_F(BridgeTetherTest, AFujifilmTetherIsReadyWithItsCapabilitiesAndAloneSavesItsShots)
{
    auto camera = tetheringFujifilm();
    harness.plug(camera);

    ASSERT_EQ(record->made, 1);
    EXPECT_EQ(record->starts, 1);
    EXPECT_EQ(record->catchUps, QList<bool>{false});
    EXPECT_TRUE(harness.hasLog("Tether mode: take a photo"));
    QList<QVariantMap> ready;
    for (const QVariantMap &status : harness.statuses())
        if (status.value("status") == "ready")
            ready << status;
    ASSERT_GE(ready.size(), 2);
    // Attached before it knows what it can do: neither key.
    EXPECT_EQ(ready.first(), (QVariantMap{{"type", "status"}, {"status", "ready"}, {"name", "X-T3"}}));
    EXPECT_EQ(ready.last(), (QVariantMap{{"type", "status"},
                                         {"status", "ready"},
                                         {"name", "X-T3"},
                                         {"supportsLiveView", true},
                                         {"canCapture", true}}));

    EXPECT_FALSE(harness.call("capture").isValid());
    EXPECT_TRUE(harness.hasLog("Remote capture: shutter released"));

    camera->addObjectAndAnnounce(photoCreatedAt("DSCF0100.JPG", "tethered shot", harness.clock.now()));
    ASSERT_TRUE(harness.runUntil([&] { return !harness.ofType("shot").isEmpty(); }));
    harness.settle();
    EXPECT_EQ(harness.ofType("shot").size(), 1);
    EXPECT_EQ(QDir(harness.destination()).entryList(QDir::Files), QStringList{"DSCF0100.JPG"});
    EXPECT_TRUE(harness.logs().filter("New photo").isEmpty()) << "the bridge downloads nothing beside a tether";
}

TEST_F(BridgeTetherTest, AFujifilmThatShootsOnCommandIsTetheredWithoutReadingItsCatalogue)
{
    auto camera = tetheringFujifilm();
    for (int i = 1; i <= 300; ++i)
        camera->addObject(photoCreatedAt(QStringLiteral("DSCF%1.JPG").arg(i, 4, 10, QLatin1Char('0')), "old",
                                         harness.clock.now().addDays(-1)));
    harness.plug(camera);
    ASSERT_EQ(record->starts, 1);
    EXPECT_EQ(camera->opcodes(), (QList<quint16>{ptp::OpenSession, ptp::GetDeviceInfo}))
        << "nothing but the session before the tether starts";

    // A new shot's ObjectAdded is the tether's alone: the camera layer asks nothing of its own.
    camera->addObjectAndAnnounce(photoCreatedAt("DSCF0301.JPG", "new", harness.clock.now()));
    ASSERT_TRUE(harness.runUntil([&] { return !harness.ofType("shot").isEmpty(); }));
    harness.settle();
    EXPECT_EQ(camera->opcodes().count(ptp::GetObjectInfo), 1) << "the tether's own";
}

TEST_F(BridgeTetherTest, UnplugDuringLiveViewEndsItAndWaitsWithoutAName)
{
    auto simulated = harness.makeCamera(SimulatedMaker::nikon);
    const QString id = harness.plug(simulated);
    ASSERT_EQ(record->starts, 1);
    EXPECT_TRUE(harness.hasLog("Nikon camera: watching for new shots"));

    EXPECT_FALSE(harness.call("startLiveView").isValid());
    EXPECT_FALSE(harness.call("startLiveView").isValid()) << "already running";
    EXPECT_EQ(record->liveViewBegins, 1);
    harness.clock.advance(200ms);
    harness.settle();
    const QList<QVariantMap> frames = harness.ofType("liveview");
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.first(), (QVariantMap{{"type", "liveview"}, {"jpeg", ScriptedLiveViewSource::kPicture}}));

    const qsizetype before = harness.events.size();
    harness.unplug(id);

    const qsizetype end = indexOf(kDisconnectedEnd, before);
    ASSERT_GE(end, 0);
    ASSERT_LT(end + 2, harness.events.size() + 1);
    EXPECT_EQ(harness.events.at(end + 1), (QVariantMap{{"type", "log"}, {"message", "Camera disconnected"}}));
    EXPECT_EQ(harness.events.at(end + 2), (QVariantMap{{"type", "status"}, {"status", "waiting"}}));
    EXPECT_EQ(record->stops, 1);

    const qsizetype afterUnplug = harness.events.size();
    harness.clock.advance(500ms);
    harness.settle();
    for (qsizetype i = afterUnplug; i < harness.events.size(); ++i)
        EXPECT_NE(harness.events.at(i).value("type"), "liveview");
    EXPECT_EQ(harness.call("startLiveView"), "No camera connected");
}

TEST_F(BridgeTetherTest, ALiveViewStartUnderWayIsAnsweredWhenTheCameraLeaves)
{
    record->holdLiveViewBegin = true;
    const QString id = harness.plug(harness.makeCamera(SimulatedMaker::nikon));
    std::shared_ptr<BridgeHarness::PendingCall> start = harness.send("startLiveView");
    harness.settle();
    ASSERT_FALSE(start->done);
    EXPECT_EQ(harness.call("startLiveView"), "Live view is already starting");

    harness.unplug(id);
    ASSERT_TRUE(harness.runUntil([&] { return start->done; }));
    ASSERT_FALSE(start->error);
    EXPECT_EQ(start->value, "The camera disconnected");
    EXPECT_EQ(harness.ofType("liveview").size(), 0) << "live view never ran";
}

TEST_F(BridgeTetherTest, ASecondCameraReplacesTheFirstCleanly)
{
    auto nikon = harness.makeCamera(SimulatedMaker::nikon);
    const QString nikonId = harness.plug(nikon);
    ASSERT_EQ(record->starts, 1);
    ASSERT_FALSE(harness.call("startLiveView").isValid());
    harness.clock.advance(100ms);
    harness.settle();

    auto fujifilm = harness.makeCamera(SimulatedMaker::fujifilm); // card reader
    const qsizetype before = harness.events.size();
    const QString fujifilmId = harness.plug(fujifilm);

    // The first camera is let go: live view ends, its tether stops, its session closes.
    EXPECT_GE(indexOf(kDisconnectedEnd, before), 0);
    EXPECT_EQ(record->stops, 1);
    EXPECT_TRUE(nikon->opcodes().contains(ptp::CloseSession));
    EXPECT_FALSE(nikon->sessionOpen());
    QStringList after;
    for (qsizetype i = before; i < harness.events.size(); ++i)
        if (harness.events.at(i).value("type") == "status")
            after << harness.events.at(i).value("status").toString() + " " +
                         harness.events.at(i).value("name").toString();
    EXPECT_EQ(after, (QStringList{"connecting X-T3", "ready X-T3"}));
    EXPECT_EQ(harness.call("startLiveView"), "Live view is not supported by this camera");

    // The first camera is no longer heard; the new one is served.
    nikon->addObjectAndAnnounce(photoCreatedAt("DSC_0001.JPG", "nikon", harness.clock.now()));
    fujifilm->addObjectAndAnnounce(photoCreatedAt("DSCF0001.JPG", "fujifilm", harness.clock.now()));
    ASSERT_TRUE(harness.runUntil([&] { return !harness.ofType("shot").isEmpty(); }));
    harness.settle();
    EXPECT_EQ(QDir(harness.destination()).entryList(QDir::Files), QStringList{"DSCF0001.JPG"});

    harness.unplug(nikonId);
    EXPECT_FALSE(harness.hasLog("Camera disconnected")) << "the camera let go of is not the current one";
    harness.unplug(fujifilmId);
    EXPECT_TRUE(harness.hasLog("Camera disconnected"));
    EXPECT_EQ(harness.statuses().last(), (QVariantMap{{"type", "status"}, {"status", "waiting"}}));
    EXPECT_EQ(record->stops, 1);
}
