// The camera bridge through its channels, against the simulated USB camera: the status stream,
// the event queue, card-reader downloads, the log file and the method answers.
#include "host_bridge/bridge_harness.h"

#include "channel/method_codec.h"
#include "ptp/ptp_codes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

QVariantMap destinationArgument(const QString &folder)
{
    return {{"destination", folder}};
}

// The statuses with the keys each carries, as "status name key=value ...".
QStringList describe(const QList<QVariantMap> &statuses)
{
    QStringList lines;
    for (const QVariantMap &status : statuses) {
        QString line = status.value("status").toString();
        for (const char *key : {"name", "error", "supportsLiveView", "canCapture"})
            if (status.contains(key))
                line += QString(" %1=%2").arg(key, status.value(key).toString());
        lines << line;
    }
    return lines;
}

class CameraBridgeTest : public ::testing::Test {
protected:
    BridgeHarness harness;

    // Start, listen and plug a Fujifilm in card-reader mode (it cannot take pictures).
    std::shared_ptr<SimulatedUsbCamera> cardReader()
    {
        harness.call("start", destinationArgument(harness.destination()));
        harness.listen();
        auto camera = harness.makeCamera(SimulatedMaker::fujifilm);
        harness.plug(camera);
        return camera;
    }

    bool waitForShots(int count)
    {
        return harness.runUntil([&] { return harness.ofType("shot").size() >= count; });
    }
};

} // namespace

TEST_F(CameraBridgeTest, EventsBeforeTheAppListensArriveInOrderAndTheStatusGoesWaitingConnectingReady)
{
    EXPECT_FALSE(harness.call("start", destinationArgument(harness.destination())).isValid());
    harness.plug(harness.makeCamera(SimulatedMaker::fujifilm));
    ASSERT_TRUE(harness.events.isEmpty());

    harness.listen();
    ASSERT_GE(harness.events.size(), 5);
    EXPECT_EQ(harness.events.at(0),
              (QVariantMap{{"type", "log"}, {"message", "Waiting for camera… saving to " + harness.destination()}}));
    EXPECT_EQ(harness.events.at(1), (QVariantMap{{"type", "status"}, {"status", "waiting"}}));
    EXPECT_EQ(harness.events.at(2), (QVariantMap{{"type", "log"}, {"message", "Camera found: X-T3"}}));
    EXPECT_EQ(describe(harness.statuses()), (QStringList{"waiting", "connecting name=X-T3",
                                                         "ready name=X-T3 supportsLiveView=false canCapture=false"}));
    EXPECT_EQ(harness.logs().last(),
              "Card reader mode: switch the camera to USB TETHER SHOOTING AUTO to shoot while connected");

    // A second start sends "waiting" again, and only that.
    const qsizetype before = harness.events.size();
    harness.call("start", destinationArgument(harness.destination()));
    harness.settle();
    ASSERT_EQ(harness.events.size(), before + 1);
    EXPECT_EQ(describe({harness.events.last()}), QStringList{"waiting name=X-T3"});
}

TEST_F(CameraBridgeTest, OtherMakersAreIgnoredWithALogLine)
{
    harness.call("start", destinationArgument(harness.destination()));
    harness.listen();
    auto named = harness.makeCamera(SimulatedMaker::other);
    named->personality().product = "PowerShot Pro";
    harness.plug(named);
    harness.plug(harness.makeCamera(SimulatedMaker::other)); // gives no name on the bus
    EXPECT_EQ(harness.logs().mid(harness.logs().size() - 2),
              (QStringList{"Ignoring PowerShot Pro: only Fujifilm, Sony, Nikon and Canon cameras are supported",
                           "Ignoring ?: only Fujifilm, Sony, Nikon and Canon cameras are supported"}));
    EXPECT_EQ(describe(harness.statuses()), QStringList{"waiting"});
}

TEST_F(CameraBridgeTest, ACardReaderDownloadOfANewFileGivesOneShotEventWithItsComposedPath)
{
    // The destination is named in composed form (NFC); the event carries the composed path.
    const QString folder = QDir(harness.destination()).filePath(QString::fromUtf8("Ảnh cưới"));
    harness.call("start", destinationArgument(folder));
    harness.listen();
    auto camera = harness.makeCamera(SimulatedMaker::fujifilm);
    harness.plug(camera);

    camera->addObjectAndAnnounce(photoCreatedAt("DSCF0001.JPG", "first shot", harness.clock.now()));
    ASSERT_TRUE(waitForShots(1));
    harness.settle();

    const QList<QVariantMap> shots = harness.ofType("shot");
    ASSERT_EQ(shots.size(), 1);
    const QString path = shots.first().value("path").toString();
    EXPECT_EQ(path, QDir(folder).filePath("DSCF0001.JPG"));
    EXPECT_EQ(path, path.normalized(QString::NormalizationForm_C));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "first shot");
    EXPECT_TRUE(harness.hasLog("New photo: DSCF0001.JPG"));
    EXPECT_TRUE(harness.hasLog("✓ Saved DSCF0001.JPG"));
}

TEST_F(CameraBridgeTest, AShotInADecomposedFolderNamesTheFileAsItIsOnDisk)
{
    const QString decomposed = QString::fromUtf8("Ảnh").normalized(QString::NormalizationForm_D);
    const QString folder = QDir(harness.destination()).filePath(decomposed);
    ASSERT_TRUE(QDir().mkpath(folder));
    harness.call("start", destinationArgument(folder));
    harness.listen();
    auto camera = harness.makeCamera(SimulatedMaker::fujifilm);
    harness.plug(camera);

    camera->addObjectAndAnnounce(photoCreatedAt("DSCF0002.JPG", "shot", harness.clock.now()));
    ASSERT_TRUE(waitForShots(1));
    const QString path = harness.ofType("shot").first().value("path").toString();
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST_F(CameraBridgeTest, OnlyFilesFromTwoMinutesBeforeTheCameraWasFoundAreDownloadedEachOnce)
{
    // Found at the clock's start; the cut-off is 120 s earlier.
    const QDateTime found = harness.clock.now();
    auto camera = cardReader();
    harness.clock.advance(30s);

    camera->addObjectAndAnnounce(photoCreatedAt("OLD.JPG", "old", found.addSecs(-121)));
    camera->addObjectAndAnnounce(photoCreatedAt("NEW.JPG", "new", found.addSecs(-119)));
    // The same file reported again (same name, size and creation time) is not asked for again.
    camera->addObjectAndAnnounce(photoCreatedAt("NEW.JPG", "new", found.addSecs(-119)));
    ASSERT_TRUE(waitForShots(1));
    harness.settle();

    EXPECT_EQ(harness.ofType("shot").size(), 1);
    EXPECT_EQ(harness.logs().filter("New photo").join("; "), "New photo: NEW.JPG");
    EXPECT_EQ(QDir(harness.destination()).entryList(QDir::Files), QStringList{"NEW.JPG"});
}

TEST_F(CameraBridgeTest, AFailedDownloadIsLoggedAndTheBridgeGoesOn)
{
    auto camera = cardReader();
    quint32 refused = 0;
    camera->setHandler(ptp::GetObject, [&](const SimulatedUsbCamera::Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == refused)
            return SimulatedUsbCamera::Reply{0x2002};
        return SimulatedUsbCamera::Reply{0x2001, {}, camera->object(handle)->bytes};
    });

    refused = camera->addObjectAndAnnounce(photoCreatedAt("BAD.JPG", "bad", harness.clock.now()));
    ASSERT_TRUE(harness.runUntil([&] { return !harness.logs().filter("✗").isEmpty(); }));
    EXPECT_EQ(harness.logs().filter("✗").join("; "), "✗ BAD.JPG: the camera answered 0x2002");
    EXPECT_TRUE(harness.ofType("shot").isEmpty());

    camera->addObjectAndAnnounce(photoCreatedAt("GOOD.JPG", "good", harness.clock.now()));
    ASSERT_TRUE(waitForShots(1));
    EXPECT_EQ(harness.ofType("shot").first().value("path"), QDir(harness.destination()).filePath("GOOD.JPG"));
}

TEST_F(CameraBridgeTest, EveryMethodTakesTheDestinationFirst)
{
    auto camera = cardReader();
    QTemporaryDir other;
    EXPECT_FALSE(harness.call("stopHdmi", destinationArgument(other.path())).isValid());
    // Not a string: ignored.
    EXPECT_FALSE(harness.call("stopLiveView", QVariantMap{{"destination", 7}}).isValid());

    camera->addObjectAndAnnounce(photoCreatedAt("DSCF0003.JPG", "shot", harness.clock.now()));
    ASSERT_TRUE(waitForShots(1));
    EXPECT_EQ(harness.ofType("shot").first().value("path"), QDir(other.path()).filePath("DSCF0003.JPG"));

    harness.call("setDestination", destinationArgument(harness.destination()));
    harness.settle();
    EXPECT_EQ(harness.logs().last(), "Saving to " + harness.destination());
}

TEST_F(CameraBridgeTest, MethodsAnswerWithoutATether)
{
    struct Case {
        const char *method;
        QVariant arguments;
        QVariant expected; // invalid: null
    };
    const QString noCamera = "No camera connected";
    const Case withoutCamera[] = {
        {"startLiveView", {}, noCamera},
        {"capture", {}, noCamera},
        {"stopLiveView", {}, {}},
        {"stopHdmi", {}, {}},
        {"videoInputs", {}, QVariantList{}},
        {"startHdmi", {}, "No capture card chosen"},
        {"startHdmi", QVariantMap{{"id", 3}}, "No capture card chosen"},
        {"startHdmi", QVariantMap{{"id", "usb-card"}, {"aspect", 1.5}}, "The capture card is not connected"},
    };
    for (const Case &c : withoutCamera) {
        SCOPED_TRACE(c.method);
        const QVariant answer = harness.call(c.method, c.arguments);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(answer.isValid(), c.expected.isValid());
    }
    EXPECT_THROW(harness.call("zoom", destinationArgument(harness.destination())), channel::NotImplementedError);
    harness.listen();
    EXPECT_TRUE(harness.hasLog("HDMI live view: The capture card is not connected"));

    cardReader();
    EXPECT_EQ(harness.call("startLiveView"), "Live view is not supported by this camera");
    EXPECT_EQ(harness.call("capture"),
              "Remote capture is not supported by this camera (switch a Fujifilm to USB TETHER SHOOTING)");
}

TEST_F(CameraBridgeTest, TheLogFileIsAppendedToOneLinePerLogLine)
{
    const QString path = harness.logHome.logFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("2026-01-01 08:00:00 [camera] an earlier line\n");
    }
    cardReader();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + harness.logs().size());
    EXPECT_EQ(lines.first(), "2026-01-01 08:00:00 [camera] an earlier line");
    const QRegularExpression stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (.*)$)");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = stamped.match(lines.at(i));
        ASSERT_TRUE(match.hasMatch()) << lines.at(i).toStdString();
        EXPECT_EQ(match.captured(1), harness.logs().at(i - 1));
    }
}

namespace {

// A capture card seam that records what the bridge asks of it.
class RecordingCapture final : public host::HdmiCapture {
public:
    QList<host::VideoInput> inputs() override { return list; }
    void start(const QString &id, double aspect, host::ErrorCompletion completion) override
    {
        starts.append({id, aspect});
        stopsBeforeStart.append(stops);
        QMetaObject::invokeMethod(
            qApp, [completion] { completion(std::nullopt); }, Qt::QueuedConnection);
    }
    void stop() override { ++stops; }
    void sendFrame(const QByteArray &jpeg) { onFrame_(jpeg); }
    void endByItself(const QString &reason) { onStopped_(reason); }

    QList<host::VideoInput> list;
    QList<std::pair<QString, double>> starts;
    QList<int> stopsBeforeStart;
    int stops = 0;
};

} // namespace

TEST(CameraBridgeHdmi, CaptureCardsAreListedStartedWithASaneAspectAndReportedAsEvents)
{
    auto owned = std::make_unique<RecordingCapture>();
    RecordingCapture &capture = *owned;
    capture.list = {{"usb-0000:00:14.0-2", "Cam Link 4K"}};
    BridgeHarness harness({}, std::move(owned));
    harness.listen();

    EXPECT_EQ(harness.call("videoInputs"),
              QVariant(QVariantList{QVariantMap{{"id", "usb-0000:00:14.0-2"}, {"name", "Cam Link 4K"}}}));

    struct Case {
        QVariant aspect; // invalid: left out
        double used;
    };
    const Case cases[] = {
        {{}, 1.5}, {0.0, 1.5}, {-2.0, 1.5}, {std::nan(""), 1.5}, {"2", 1.5}, {2, 1.5}, {1.25, 1.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.aspect.toString().toStdString());
        QVariantMap arguments{{"id", "usb-0000:00:14.0-2"}};
        if (c.aspect.isValid())
            arguments.insert("aspect", c.aspect);
        const int stopsBefore = capture.stops;
        EXPECT_FALSE(harness.call("startHdmi", arguments).isValid());
        ASSERT_FALSE(capture.starts.isEmpty());
        EXPECT_EQ(capture.starts.last().first, "usb-0000:00:14.0-2");
        EXPECT_DOUBLE_EQ(capture.starts.last().second, c.used);
        EXPECT_EQ(capture.stopsBeforeStart.last(), stopsBefore + 1) << "the running capture is stopped first";
    }
    harness.settle();
    EXPECT_TRUE(harness.hasLog("HDMI live view started"));

    capture.sendFrame("\xFF\xD8hdmi\xFF\xD9");
    capture.endByItself("The capture card was unplugged");
    harness.settle();
    const QList<QVariantMap> hdmi = harness.ofType("hdmi");
    ASSERT_EQ(hdmi.size(), 2);
    EXPECT_EQ(hdmi.at(0), (QVariantMap{{"type", "hdmi"}, {"jpeg", QByteArray("\xFF\xD8hdmi\xFF\xD9")}}));
    EXPECT_EQ(hdmi.at(1),
              (QVariantMap{{"type", "hdmi"}, {"active", false}, {"error", "The capture card was unplugged"}}));
    EXPECT_EQ(harness.logs().last(), "HDMI live view stopped: The capture card was unplugged");
}
