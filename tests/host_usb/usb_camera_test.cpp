// The camera device layer over the simulated bus: arrival, sessions, catalogue, events, downloads.
#include "fakes/simulated_usb_bus.h"
#include "fakes/simulated_usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include "base/manual_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::host;
using namespace std::chrono_literals;
using lumivare::testing::SimulatedMaker;
using lumivare::testing::SimulatedObject;
using lumivare::testing::simulatedPersonality;
using lumivare::testing::SimulatedUsbBus;
using lumivare::testing::SimulatedUsbCamera;

namespace {

// Drives the camera layer from plugging in to download over a simulated bus, with the browser
// announcing cameras to lists that the tests read. The usual path is makeCamera(), then objects
// and settings on the simulated side, then plug() and open(), after which the session takes
// commands and the catalogue is read. Work is queued rather than done inside the calls, so
// clock.advance(0ms) has to follow an action before its result can be checked. The download test
// also needs the real event loop, because its file is written on another thread.
SimulatedObject photo(const QString &name, const QByteArray &bytes, const QString &captured = "20260101T085800")
{
    SimulatedObject object;
    object.name = name;
    object.bytes = bytes;
    object.captureDate = captured;
    return object;
}

// The order of the members matters: the bus is built with the clock and the browser with both, and
// the log list exists before the browser that writes to it. Destruction runs the other way round,
// so the browser goes before the bus and the clock it uses.
class UsbCameraTest : public ::testing::Test {
protected:
    ManualClock clock;
    std::shared_ptr<SimulatedUsbBus> bus = std::make_shared<SimulatedUsbBus>(clock);
    QStringList logLines;
    UsbCameraBrowser browser{bus, clock, [this](const QString &line) { logLines << line; }};
    QList<std::shared_ptr<UsbCamera>> added;
    QList<std::shared_ptr<UsbCamera>> removed;

    void SetUp() override
    {
        // The browser runs before a test plugs anything in, so the cameras here are arrivals and
        // not devices found at the start.
        browser.start({[this](const std::shared_ptr<UsbCamera> &camera) { added << camera; },
                       [this](const std::shared_ptr<UsbCamera> &camera) { removed << camera; }});
    }

    std::shared_ptr<SimulatedUsbCamera> makeCamera(SimulatedMaker maker)
    {
        return std::make_shared<SimulatedUsbCamera>(clock, simulatedPersonality(maker));
    }

    // Plugs the camera in and answers the layer's camera for it.
    std::shared_ptr<UsbCamera> plug(const std::shared_ptr<SimulatedUsbCamera> &simulated)
    {
        // The size from before tells a new camera from an older one at the end of the list. A
        // device that is not announced gives null, which callers check before using the result.
        const qsizetype before = added.size();
        bus->plug(simulated);
        clock.advance(0ms);
        return added.size() > before ? added.last() : nullptr;
    }

    ErrorText open(UsbCamera &camera)
    {
        // Two layers of optional: the outer one says whether the callback ran, the inner one holds
        // the error, if there was one. A callback that never came turns into "no answer", so it
        // cannot pass for success, which is nullopt.
        std::optional<ErrorText> outcome;
        camera.openSession([&](ErrorText error) { outcome = error; });
        clock.advance(0ms);
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(QString("no answer"));
    }
};

} // namespace

TEST_F(UsbCameraTest, CamerasArriveWithVendorAndNameAndLeaveWithTheirWorkAnswered)
{
    // The clock is not moved here; the advance inside plug() delivers both devices. The single
    // entry in the list therefore shows that the keyboard was looked at and left out.
    bus->plugOther(0x046D, 0xC31C, "USB Keyboard");
    std::shared_ptr<UsbCamera> camera = plug(makeCamera(SimulatedMaker::fujifilm));
    ASSERT_TRUE(camera);
    ASSERT_EQ(added.size(), 1) << "only still-image devices are cameras";
    EXPECT_EQ(camera->vendorId(), 0x04CB);
    EXPECT_EQ(camera->name(), "X-T3");
    ASSERT_EQ(open(*camera), std::nullopt);

    std::optional<quint16> code;
    // The command is sent and the camera unplugged before the clock moves, so the command is still
    // unanswered when the device goes away.
    camera->ptpSession()->send(ptp::GetStorageIDs, {}, std::nullopt, [&](quint16 c, QByteArray) { code = c; });
    bus->unplug(camera->id());
    clock.advance(0ms);

    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first(), camera);
    EXPECT_FALSE(camera->present());
    EXPECT_FALSE(camera->sessionOpen());
    EXPECT_TRUE(browser.cameras().isEmpty());
    ASSERT_TRUE(code.has_value()) << "a command under way is answered when the camera leaves";
    // 0 is no PTP response code. The session uses it for a command that ended without a response
    // from the camera.
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(logLines.contains("PTP 0x1004 error: The camera disconnected")) << logLines.join("; ").toStdString();
}

TEST_F(UsbCameraTest, SessionOpensAndDeviceInfoIsParsed)
{
    struct Case {
        SimulatedMaker maker;
        QString name;
        QString model;
        bool canTakePicture;
    };
    // The shown name and the model come from different places: Nikon's product string "NIKON DSC Z
    // 6" is the name, while the model in its device info is "Z 6".
    const Case cases[] = {
        {SimulatedMaker::fujifilm, "X-T3", "X-T3", false},
        {SimulatedMaker::nikon, "NIKON DSC Z 6", "Z 6", true},
        {SimulatedMaker::other, "Example Camera", "Example Camera", true}, // no product string: the model
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto simulated = makeCamera(c.maker);
        std::shared_ptr<UsbCamera> camera = plug(simulated);
        ASSERT_TRUE(camera);

        EXPECT_EQ(open(*camera), std::nullopt);
        EXPECT_TRUE(camera->sessionOpen());
        EXPECT_EQ(camera->name(), c.name);
        EXPECT_EQ(camera->deviceInfo().model, c.model);
        EXPECT_EQ(camera->deviceInfo().manufacturer, simulated->personality().maker);
        EXPECT_EQ(camera->deviceInfo().vendorExtensionID, simulated->personality().vendorExtensionID);
        // Compared as sets, because the order in which the camera lists its operations carries no
        // meaning.
        EXPECT_EQ(camera->deviceInfo().operations, QSet<quint16>(simulated->personality().operations.cbegin(),
                                                                 simulated->personality().operations.cend()));
        EXPECT_EQ(camera->canTakePicture(), c.canTakePicture);
        // OpenSession goes first with transaction 0; the session's commands count from 1.
        ASSERT_GE(simulated->commands().size(), 2);
        EXPECT_EQ(simulated->commands().at(0).opcode, ptp::OpenSession);
        EXPECT_EQ(simulated->commands().at(0).transactionID, 0u);
        EXPECT_EQ(simulated->commands().at(1).opcode, ptp::GetDeviceInfo);
        EXPECT_EQ(simulated->commands().at(1).transactionID, 1u);
        // Takes this camera off the bus before the next case, so the rounds do not share it.
        bus->unplug(camera->id());
        clock.advance(0ms);
    }
}

TEST_F(UsbCameraTest, ACameraHeldByAnotherProgramSaysSoAndTheLogSaysWhatToDo)
{
    auto simulated = makeCamera(SimulatedMaker::canon);
    simulated->setHeldByOtherProgram(true);
    std::shared_ptr<UsbCamera> camera = plug(simulated);
    ASSERT_TRUE(camera);

    // The camera is announced although it is held: the conflict shows when the session is opened,
    // not on arrival.
    EXPECT_EQ(open(*camera), "The camera is in use by another program (on a desktop, usually its photo importer)");
    EXPECT_FALSE(camera->sessionOpen());
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines.first().contains("gvfs-gphoto2-volume-monitor")) << logLines.first().toStdString();

    // Once the other program lets go, the session opens.
    simulated->setHeldByOtherProgram(false);
    // The same UsbCamera object is used again. A refused open must leave it in a state from which
    // a second try works without plugging in anew.
    EXPECT_EQ(open(*camera), std::nullopt);
}

TEST_F(UsbCameraTest, TheCatalogueListsTheFilesOfEveryCardWithTheirCaptureDates)
{
    auto simulated = makeCamera(SimulatedMaker::fujifilm);
    // The low half of a PTP storage ID numbers the store within the slot. It is 0 here, so there
    // is nothing to list.
    simulated->addStorage(0x00020000); // an empty card slot
    SimulatedObject folder = photo("DCIM", {}, "");
    folder.format = ptp::FormatAssociation;
    // The folder goes in first because the photo below needs its handle as parent.
    const quint32 folderHandle = simulated->addObject(folder);
    SimulatedObject first = photo("DSCF0001.JPG", "first", "20260101T085800");
    first.parent = folderHandle;
    simulated->addObject(first);
    // This date carries a fraction and a zone: 08:59:30.5 at +0100 is expected as 07:59:30 UTC,
    // without the half second. The first photo's date has no zone and is read as local time. The
    // folder has no date at all and must give an invalid one.
    SimulatedObject second = photo("DSCF0002.RAF", "second!", "20260101T085930.5+0100");
    second.storageID = 0x00030001;
    simulated->addObject(second);

    std::shared_ptr<UsbCamera> camera = plug(simulated);
    ASSERT_TRUE(camera);
    int completes = 0;
    // Set before the session opens, since opening is what starts the reading of the catalogue.
    camera->setOnCatalogueComplete([&] { ++completes; });
    ASSERT_EQ(open(*camera), std::nullopt);
    clock.advance(0ms);

    // One call for the whole camera, not one per card.
    ASSERT_EQ(completes, 1);
    ASSERT_TRUE(camera->catalogueComplete());
    const QList<CameraFile> &files = camera->catalogue();
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files.at(0).isFolder());
    EXPECT_EQ(files.at(1).name, "DSCF0001.JPG");
    EXPECT_EQ(files.at(1).size, 5);
    EXPECT_EQ(files.at(1).parent, folderHandle);
    EXPECT_EQ(files.at(1).creationDate(), QDateTime(QDate(2026, 1, 1), QTime(8, 58), Qt::LocalTime));
    EXPECT_EQ(files.at(2).storageID, 0x00030001u);
    EXPECT_EQ(files.at(2).creationDate().toUTC(), QDateTime(QDate(2026, 1, 1), QTime(7, 59, 30), Qt::UTC));
    EXPECT_FALSE(files.at(0).creationDate().isValid());
    // The empty slot is never asked for its objects.
    QList<quint32> asked;
    for (const SimulatedUsbCamera::Command &command : simulated->commands()) {
        if (command.opcode == ptp::GetObjectHandles)
            asked << command.parameters.value(0);
    }
    EXPECT_EQ(asked, (QList<quint32>{0x00010001, 0x00030001}));
}

TEST_F(UsbCameraTest, EventsReachTheListenerAsWholeContainers)
{
    auto simulated = makeCamera(SimulatedMaker::nikon);
    // The second number is the interrupt packet size. Both events below are multiples of 8 bytes,
    // 24 and 16, so they fill their last packet and their end cannot be told from a short one.
    simulated->setPacketSizes(512, 8); // every event spans several interrupt packets
    std::shared_ptr<UsbCamera> camera = plug(simulated);
    ASSERT_TRUE(camera);
    QList<QByteArray> events;
    QList<CameraFile> newFiles;
    camera->setOnPtpEvent([&](const QByteArray &container) { events << container; });
    camera->setOnItemsAdded([&](const QList<CameraFile> &files) { newFiles << files; });
    ASSERT_EQ(open(*camera), std::nullopt);
    clock.advance(0ms);

    // 12 bytes of header and three parameters of 4 bytes make the 24.
    simulated->sendEvent(0xC101, {0x11, 0x22, 0x33}); // 24 bytes: three full packets and a zero-length one
    const quint32 handle = simulated->addObjectAndAnnounce(photo("DSC_0007.JPG", "shot"));
    clock.advance(0ms);

    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0).size(), 24);
    // Offsets in the container: type at 4, code at 6, transaction at 8, and the parameters from 12
    // on, so the third one is at 20.
    EXPECT_EQ(ptp::le16(events.at(0), 4), ptp::EventBlock);
    EXPECT_EQ(ptp::le16(events.at(0), 6), 0xC101);
    EXPECT_EQ(ptp::le32(events.at(0), 12), 0x11u);
    EXPECT_EQ(ptp::le32(events.at(0), 20), 0x33u);
    EXPECT_EQ(events.at(1).size(), 16);
    EXPECT_EQ(ptp::le16(events.at(1), 6), ptp::EventObjectAdded);
    EXPECT_EQ(ptp::le32(events.at(1), 12), handle);
    // The event carries just a handle, yet the listener gets a file with its name. The vendor
    // event before it must not add an entry.
    ASSERT_EQ(newFiles.size(), 1);
    EXPECT_EQ(newFiles.first().handle, handle);
    EXPECT_EQ(newFiles.first().name, "DSC_0007.JPG");
}

TEST_F(UsbCameraTest, ADownloadNextToAnExistingNameGetsTheNextNumber)
{
    QTemporaryDir root;
    const QString folder = root.filePath("Lumivare");
    QDir().mkpath(folder);
    {
        // The inner block closes the file, so its bytes are on disk before the download looks at
        // the folder.
        QFile existing(QDir(folder).filePath("IMG_0001.JPG"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("older photo");
    }
    auto simulated = makeCamera(SimulatedMaker::canon);
    const QByteArray bytes = QByteArray(3'000'000, 'j');
    simulated->addObject(photo("IMG_0001.JPG", bytes));
    std::shared_ptr<UsbCamera> camera = plug(simulated);
    ASSERT_TRUE(camera);
    ASSERT_EQ(open(*camera), std::nullopt);
    clock.advance(0ms);
    ASSERT_EQ(camera->catalogue().size(), 1);

    std::optional<DownloadResult> result;
    camera->download(camera->catalogue().first(), folder, [&](DownloadResult r) { result = r; });
    // The file is written off the main thread: wait for it by the wall clock, not a number of turns.
    QDeadlineTimer deadline(30'000);
    // Two things have to move: the clock drives the simulated transfers, and processEvents() takes
    // in the answer from the writing thread. The deadline of 30 s turns a lost answer into a
    // failed check instead of an endless loop.
    while (!result && !deadline.hasExpired()) {
        clock.advance(0ms);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }

    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ok()) << result->error.toStdString();
    EXPECT_EQ(result->path, QDir(folder).filePath("IMG_0001-1.JPG"));
    QFile saved(result->path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, since a failing EXPECT_EQ would print both 3 MB arrays.
    EXPECT_TRUE(saved.readAll() == bytes);
    QFile older(QDir(folder).filePath("IMG_0001.JPG"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older photo");
}
