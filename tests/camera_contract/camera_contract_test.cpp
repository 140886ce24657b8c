// The App's CameraService and the host's CameraBridge, each the real one, joined over the
// in-process messenger with the program's own maker tethers and a simulated Nikon on the
// simulated USB bus: what one side sends is what the other side understands.
#include "base/manual_clock.h"
#include "camera/camera_service.h"
#include "channel/binary_messenger.h"
#include "fakes/simulated_nikon_usb.h"
#include "fakes/simulated_usb_bus.h"
#include "host/camera/bridge/camera_bridge.h"
#include "host/camera/save_shot.h"
#include "host/maker_tethers.h"
#include "l10n/language.h"
#include "ptp/ptp_codes.h"
#include "support/event_loop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Joins both sides over one link and one manual clock. Camera time stands still unless runUntil()
// moves it, so a test waits through that method or through run(), which uses it.
class CameraContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare messages word for word, so the language is fixed before either side
        // can produce one.
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        ASSERT_TRUE(folder.isValid());
        nikon = std::make_unique<SimulatedNikon>(simulated);
        host::CameraBridge::Parts parts;
        // The bridge gets the very bus the test holds, so a camera plugged in by the test shows up
        // on the host's side.
        parts.bus = [simulatedBus = bus](host::LogFunction) { return simulatedBus; };
        parts.tethers = host::makerTethers();
        parts.clock = &clock;
        bridge = std::make_unique<host::CameraBridge>(link.hostSide(), std::move(parts));
        service = std::make_unique<CameraService>(link.appSide(), clock);
        // run() rethrows an error from the call, and the assertion turns it into a failed set-up.
        // The bridge must exist by now to answer the start.
        ASSERT_NO_THROW(run(service->start(folder.path())));
    }

    void TearDown() override
    {
        // Both ends go while the link and clock they use still exist. The writer is then waited
        // for, so no write is under way when the folder is removed, and the remaining events are
        // delivered before the language is reset.
        service.reset();
        bridge.reset();
        host::shotWriter().waitForDone();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    // Moves the camera's time on in small steps, letting both sides and the writes off the main
    // thread answer, until the condition holds; false when it did not within the camera time.
    bool runUntil(const std::function<bool()> &condition, Milliseconds within = 10s)
    {
        // Measured in real time, unlike the camera time in the loop, so it also ends a wait in
        // which the steps themselves are slow.
        const QDeadlineTimer hang(20000); // a bound against a hang only
        // The condition is tested before time moves, so one that already holds costs no camera
        // time. With the default 10 s, the loop makes at most 1001 steps of 10 ms before it gives
        // up.
        for (Milliseconds passed = 0ms; !condition(); passed += 10ms) {
            if (passed > within || hang.hasExpired())
                return false;
            clock.advance(10ms);
            // The writes run on real threads that the manual clock does not drive, so they get up
            // to 100 ms to finish before the events are handled.
            host::shotWriter().waitForDone(100);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

    // Runs a call of the service to its answer, with the camera's time moving on meanwhile.
    template <typename T>
    T run(QCoro::Task<T> &&task)
    {
        auto outcome = std::make_shared<detail::Outcome<T>>();
        auto runner = detail::settle<T>(std::move(task), outcome);
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // and the code runs on.
        EXPECT_TRUE(runUntil([&] { return outcome->done; })) << "the call was never answered";
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        // After a timeout this is a default value, which for capture() looks like success; the
        // failure recorded above is what fails the test.
        return outcome->value.value_or(T());
    }

    void run(QCoro::Task<> &&task)
    {
        // A task without a result has no value to keep; the bool only fills the type, and just
        // done and error are read.
        auto outcome = std::make_shared<detail::Outcome<bool>>();
        auto runner = detail::settleVoid(std::move(task), outcome);
        EXPECT_TRUE(runUntil([&] { return outcome->done; })) << "the call was never answered";
        if (outcome->error)
            std::rethrow_exception(outcome->error);
    }

    // Plugs the camera in and waits until the service shows it ready with both capabilities.
    void plugReady()
    {
        // Kept so that a test can unplug this same connection later.
        id = bus->plug(simulated);
        // canCapture() is an optional, so in this condition it counts as true once the capability
        // is known, whatever its value. An ASSERT here leaves only this helper, which is why the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(runUntil([&] { return service->status() == CameraStatus::ready && service->canCapture(); }))
            << service->log().join("\n").toStdString();
    }

    QByteArray fileBytes(const QString &path) const
    {
        // A file that cannot be opened reads as empty, so a comparison with a photo's bytes fails
        // instead of crashing.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Must stay above the bus and the camera, which are built with it.
    ManualClock clock;
    std::shared_ptr<SimulatedUsbBus> bus = std::make_shared<SimulatedUsbBus>(clock);
    std::shared_ptr<SimulatedUsbCamera> simulated =
        std::make_shared<SimulatedUsbCamera>(clock, SimulatedNikon::personality());
    std::unique_ptr<SimulatedNikon> nikon;
    channel::MessengerLink link;
    std::unique_ptr<host::CameraBridge> bridge;
    std::unique_ptr<CameraService> service;
    QString id;
};

} // namespace

TEST_F(CameraContractTest, TheCameraArrivesReadyWithItsNameAndCapabilities)
{
    EXPECT_EQ(service->status(), CameraStatus::waiting);
    ASSERT_NO_FATAL_FAILURE(plugReady());
    EXPECT_EQ(service->cameraName(), "NIKON DSC Z 6");
    // Compared with true because the optional has three states; testing it alone would let a known
    // false pass.
    EXPECT_EQ(service->canCapture(), true);
    EXPECT_EQ(service->supportsLiveView(), true);
    EXPECT_EQ(service->error(), std::nullopt);
    EXPECT_TRUE(service->log().contains("Nikon camera: watching for new shots"))
        << service->log().join("\n").toStdString();
}

TEST_F(CameraContractTest, AShotOnTheCameraAndARemoteCaptureEachEndAsAShotWithItsFile)
{
    ASSERT_NO_FATAL_FAILURE(plugReady());
    // Set up before the photo is announced, since a spy sees only the signals sent after its
    // creation.
    QSignalSpy shots(service.get(), &CameraService::shot);

    SimulatedObject photo;
    photo.name = "DSC_0100.JPG";
    photo.bytes = QByteArray("\xFF\xD8", 2) + "pressed on the camera" + QByteArray("\xFF\xD9", 2);
    photo.captureDate = "20260101T100000";
    simulated->addObjectAndAnnounce(photo);
    ASSERT_TRUE(runUntil([&] { return shots.count() == 1; })) << service->log().join("\n").toStdString();
    const QString onCamera = shots.at(0).at(0).toString();
    EXPECT_EQ(onCamera, QDir(folder.path()).filePath("DSC_0100.JPG"));
    EXPECT_EQ(fileBytes(onCamera), photo.bytes);

    // An empty answer means that the capture was accepted without an error. The file comes
    // separately as a shot signal, so it needs its own wait.
    EXPECT_EQ(run(service->capture()), std::nullopt);
    ASSERT_TRUE(runUntil([&] { return shots.count() == 2; })) << service->log().join("\n").toStdString();
    const QString captured = shots.at(1).at(0).toString();
    EXPECT_EQ(captured, QDir(folder.path()).filePath("DSC_0001.JPG"));
    // The photo announced above was put on the card directly and does not count as a shot taken by
    // remote.
    EXPECT_EQ(nikon->shotsTaken(), 1);
    EXPECT_EQ(fileBytes(captured), simulated->object(simulated->handles().last())->bytes);
}

TEST_F(CameraContractTest, LiveViewFramesArriveUntilItIsStopped)
{
    ASSERT_NO_FATAL_FAILURE(plugReady());
    QSignalSpy frames(service.get(), &CameraService::liveViewFrame);

    EXPECT_EQ(run(service->startLiveView()), std::nullopt);
    EXPECT_TRUE(service->liveViewActive());
    EXPECT_EQ(service->liveViewSource(), LiveViewSource::usb);
    ASSERT_TRUE(runUntil([&] { return frames.count() >= 2; })) << service->log().join("\n").toStdString();
    // Each frame is the camera's next picture, whole (the start may take one to see live view run).
    const QByteArray first = frames.at(0).at(0).toByteArray();
    // Finds which picture the first frame is. If the start used up picture 1, the loop stops at 2
    // and the next frame must be 3. With no match it ends at 5 and the check below fails.
    int number = 1;
    while (number < 5 && SimulatedNikon::picture(number) != first)
        ++number;
    EXPECT_EQ(first, SimulatedNikon::picture(number));
    EXPECT_EQ(frames.at(1).at(0).toByteArray(), SimulatedNikon::picture(number + 1));

    run(service->stopLiveView());
    EXPECT_FALSE(service->liveViewActive());
    // The service reports the stop before the camera is known to have left live view, so the
    // frames are counted only after this wait.
    ASSERT_TRUE(runUntil([&] { return !nikon->inLiveView(); })) << "the camera leaves live view";
    const qsizetype stoppedAt = frames.count();
    // A condition that never holds makes runUntil() simply let 500 ms of camera time pass; its
    // false result is expected.
    runUntil([] { return false; }, 500ms);
    EXPECT_EQ(frames.count(), stoppedAt) << "no frame after the stop";
}

TEST_F(CameraContractTest, UnpluggingDuringLiveViewEndsItAndTheServiceWaitsAgain)
{
    ASSERT_NO_FATAL_FAILURE(plugReady());
    QSignalSpy frames(service.get(), &CameraService::liveViewFrame);
    EXPECT_EQ(run(service->startLiveView()), std::nullopt);
    ASSERT_TRUE(runUntil([&] { return frames.count() >= 1; }));

    bus->unplug(id);
    ASSERT_TRUE(runUntil([&] { return service->status() == CameraStatus::waiting; }));
    EXPECT_FALSE(service->liveViewActive());
    EXPECT_EQ(service->liveViewSource(), std::nullopt);
    // Without a camera the capabilities return to unknown, which is not the same as false.
    EXPECT_EQ(service->canCapture(), std::nullopt);
    EXPECT_EQ(service->supportsLiveView(), std::nullopt);
    EXPECT_TRUE(service->log().contains("Camera disconnected"));
    EXPECT_EQ(run(service->capture()), "No camera connected");
}

TEST_F(CameraContractTest, APhotoCutOffByAnUnplugArrivesAfterTheCameraComesBack)
{
    ASSERT_NO_FATAL_FAILURE(plugReady());
    QSignalSpy shots(service.get(), &CameraService::shot);

    SimulatedObject photo;
    photo.name = "DSC_0200.JPG";
    photo.bytes = QByteArray("\xFF\xD8", 2) + QByteArray(60'000, 'p') + QByteArray("\xFF\xD9", 2);
    photo.captureDate = "20260101T100000";
    // Set before the photo is announced, as the download starts by itself. The cut comes at 10,240
    // bytes of a photo of 60,004.
    simulated->unplugDuring(ptp::GetObject, 20 * 512); // the cable goes part way through the photo
    simulated->addObjectAndAnnounce(photo);
    ASSERT_TRUE(runUntil([&] { return service->status() == CameraStatus::waiting; }))
        << service->log().join("\n").toStdString();
    EXPECT_EQ(shots.count(), 0);
    // The listing leaves out hidden files, so this says that no visible file stands for the
    // unfinished photo.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // Taken while the camera was away: left on the card like everything else already there.
    SimulatedObject older;
    older.name = "DSC_0201.JPG";
    older.bytes = "taken while unplugged";
    // Added without an announcement, which is what sets it apart from the interrupted photo when
    // the camera returns.
    simulated->addObject(older);
    id = bus->plug(simulated);
    ASSERT_TRUE(runUntil([&] { return shots.count() == 1; })) << service->log().join("\n").toStdString();
    // Gives the older photo time to turn up as a second shot if it were fetched after all.
    runUntil([] { return false; }, 3s);

    EXPECT_EQ(shots.count(), 1);
    EXPECT_EQ(fileBytes(shots.at(0).at(0).toString()), photo.bytes);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"DSC_0200.JPG"});
    EXPECT_TRUE(service->log().contains("Fetching 1 photo(s) announced before and not saved"));
    EXPECT_TRUE(service->log().contains("Leaving 1 photo(s) already on the card"));
}

TEST_F(CameraContractTest, ACameraHeldByAnotherProgramIsOpenedOnceItIsFree)
{
    // Set before plugging in, so that the first attempt to open the camera is already refused.
    simulated->setHeldByOtherProgram(true);
    id = bus->plug(simulated);
    ASSERT_TRUE(runUntil([&] { return service->status() == CameraStatus::failed; }));
    const QString inUse = "The camera is in use by another program (on a desktop, usually its photo importer)";
    EXPECT_EQ(service->error(), inUse);
    EXPECT_EQ(run(service->capture()), inUse);
    EXPECT_EQ(run(service->startLiveView()), inUse);

    runUntil([] { return false; }, 7s); // tried again meanwhile, quietly
    // Seven seconds of retries must leave a single line, or a camera held for long would fill the
    // log.
    EXPECT_EQ(service->log().filter("another program holds the camera").size(), 1)
        << service->log().join("\n").toStdString();
    EXPECT_EQ(service->log().filter("Open session failed").size(), 1);

    simulated->setHeldByOtherProgram(false); // the importer lets go
    // The camera is not plugged in again: a retry has to open it within 5 s of camera time.
    ASSERT_TRUE(runUntil([&] { return service->status() == CameraStatus::ready && service->canCapture(); }, 5s))
        << service->log().join("\n").toStdString();
    EXPECT_EQ(service->error(), std::nullopt);
}

TEST_F(CameraContractTest, ACameraStillConnectingSaysSoInsteadOfRefusingRemoteCapture)
{
    // Makes the connecting state last over many 10 ms steps, so that the wait below can catch it
    // and both calls are answered while it lasts.
    simulated->setTransferTime(200ms); // a slow link: the session takes a while to open
    id = bus->plug(simulated);
    ASSERT_TRUE(runUntil([&] { return service->status() == CameraStatus::connecting; }));
    EXPECT_EQ(run(service->capture()), "The camera is still connecting");
    EXPECT_EQ(run(service->startLiveView()), "The camera is still connecting");
}
