// The event tether on a simulated camera: how it finds new photos and downloads each one once.
#include "tether_rig.h"

#include "host/camera/event/nikon_codes.h"
#include "ptp/ptp_codes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;
using Maker = EventTether::Maker;

namespace {

// The names are sorted, so tests can compare the whole list whatever order the files were written
// in. Subfolders are left out.
QStringList savedNames(const TetherRig &rig)
{
    return QDir(rig.folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// GetEventEx wins when the camera lists both operations, GetEvent is the fallback, and with
// neither the tether compares card listings. The same shot must arrive in all three setups.
TEST(EventTether, ChoosesTheEventQueueAndPollsEverySecond)
{
    struct Case {
        const char *name;
        bool listsGetEventEx;
        bool listsGetEvent;
        std::optional<quint16> eventOp;
        QString startLine;
        // With an event queue the card is listed 3 times in ten polls, as a safety net beside the
        // events. Without one the listing is the only source of news, so each of the ten polls
        // makes one.
        int listingsInTenPolls;
    };
    const Case cases[] = {
        {"both", true, true, nikon::GetEventEx, "Nikon: events 0x941C; take a photo", 3},
        {"GetEvent only", false, true, nikon::GetEvent, "Nikon: events 0x90C7; take a photo", 3},
        {"neither", false, false, std::nullopt, "Nikon: no event queue, comparing the file list; take a photo", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        rig.makeCamera();
        // The operations are set between makeCamera and startTether, because the tether picks its
        // event operation from what the camera lists when it starts.
        rig.nikon->setOperation(nikon::GetEventEx, c.listsGetEventEx);
        rig.nikon->setOperation(nikon::GetEvent, c.listsGetEvent);
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.tether->eventOp(), c.eventOp);
        EXPECT_EQ(rig.linesWith(c.startLine), 1) << rig.log().toStdString();
        EXPECT_EQ(rig.tether->shutter().supported(), true);
        EXPECT_EQ(rig.tether->liveView().supported(), true);
        EXPECT_EQ(rig.tether->model(), "Z 6");

        // A shot announced in the event queue (or only on the card) arrives in either form.
        const quint32 handle = rig.addPhoto("DSC_0100.JPG");
        // The event is queued in the "neither" case too, but nothing reads it there: both event
        // operations are expected 0 times below, so the photo can only be found by the listing.
        rig.nikon->queueEvent(ptp::EventObjectAdded, {handle});
        // Starting made the first poll; this second brings the next one, which finds the photo.
        rig.advance(1000ms);
        ASSERT_TRUE(rig.waitForSaved(1));
        EXPECT_EQ(savedNames(rig), QStringList{"DSC_0100.JPG"});

        rig.advance(8000ms); // ten polls in all
        EXPECT_EQ(rig.tether->ticks(), 10);
        EXPECT_EQ(rig.sent(ptp::GetObjectHandles).size(), c.listingsInTenPolls);
        // An empty eventOp equals neither code, so both of these lines expect 0 when there is no
        // queue.
        EXPECT_EQ(rig.sent(nikon::GetEventEx).size(), c.eventOp == nikon::GetEventEx ? 10 : 0);
        EXPECT_EQ(rig.sent(nikon::GetEvent).size(), c.eventOp == nikon::GetEvent ? 10 : 0);
        EXPECT_EQ(rig.sent(ptp::GetObject).size(), 1);
    }
}

// Both event operations are off, so new photos can only be found by comparing listings. The first
// listing sets the baseline, and what it holds is never downloaded.
TEST(EventTether, LeavesThePhotosOnTheCardAndDownloadsTheNextOneOnce)
{
    TetherRig rig;
    rig.makeCamera();
    rig.nikon->setOperation(nikon::GetEventEx, false);
    rig.nikon->setOperation(nikon::GetEvent, false);
    // The number is padded to four digits, giving DSC_0001.JPG to DSC_0012.JPG.
    for (int i = 1; i <= 12; ++i)
        rig.addPhoto(QStringLiteral("DSC_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
    ASSERT_NO_FATAL_FAILURE(rig.startTether());

    EXPECT_EQ(rig.linesWith("Leaving 12 photo(s) already on the card"), 1) << rig.log().toStdString();
    // known() is empty until a listing has come in, so this must hold before it is dereferenced on
    // the next line.
    ASSERT_TRUE(rig.tether->known());
    EXPECT_EQ(rig.tether->known()->size(), 12);

    // JPEG start and end markers around 2500 filler bytes, 2504 in all. The content differs from a
    // default photo, so the comparison below shows that exactly these bytes reached the disk.
    const QByteArray bytes = QByteArray("\xFF\xD8", 2) + QByteArray(2500, 'n') + QByteArray("\xFF\xD9", 2);
    rig.addPhoto("DSC_0013.JPG", bytes);
    rig.advance(1000ms);
    ASSERT_TRUE(rig.waitForSaved(1));
    // Five more polls list the card with the photo still on it. A tether that forgot what it had
    // fetched would download it again here.
    rig.advance(5000ms);
    rig.settleSaves();

    EXPECT_EQ(rig.sent(ptp::GetObject).size(), 1);
    EXPECT_EQ(rig.saved.size(), 1);
    EXPECT_EQ(savedNames(rig), QStringList{"DSC_0013.JPG"});
    EXPECT_EQ(rig.savedBytes("DSC_0013.JPG"), bytes);
    EXPECT_EQ(rig.linesWith("New shot: DSC_0013.JPG ("), 1);
    EXPECT_EQ(rig.linesWith("✓ Saved DSC_0013.JPG"), 1);
    EXPECT_EQ(rig.linesWith("Leaving"), 1) << "only the first listing leaves photos";
    // Each listing asks for the whole card: 0xFFFFFFFF means all storages in PTP, and the zeros
    // set no filter on format or folder.
    for (const SimulatedUsbCamera::Command &command : rig.sent(ptp::GetObjectHandles))
        EXPECT_EQ(command.parameters, (QList<quint32>{0xFFFFFFFF, 0, 0}));
    EXPECT_TRUE(rig.sent(ptp::DeleteObject).isEmpty()) << "nothing is deleted on the camera";
}

// One handle reaches the tether by three routes: the event passed on by the bridge, the camera's
// own event queue and the card listing. The handle is what ties them together, so one GetObject
// must serve them all.
TEST(EventTether, APhotoAnnouncedSeveralWaysIsDownloadedOnce)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    const quint32 handle = rig.addPhoto("DSC_0200.JPG");
    rig.nikon->queueEvent(ptp::EventObjectAdded, {handle});
    rig.simulated->sendEvent(ptp::EventObjectAdded, {handle}); // relayed by the bridge as well
    // No time passes here, so only the relayed event is handled; the queued one has to wait for
    // the poll a second later.
    rig.advance(0ms);
    rig.advance(1000ms);
    ASSERT_TRUE(rig.waitForSaved(1));
    rig.advance(5000ms); // the fifth poll lists the card again
    rig.settleSaves();

    // Makes sure the second listing really took place. Without it the test could pass with the
    // third route never tried.
    EXPECT_GE(rig.sent(ptp::GetObjectHandles).size(), 2);
    EXPECT_EQ(rig.sent(ptp::GetObject).size(), 1);
    EXPECT_EQ(rig.saved.size(), 1);
    EXPECT_EQ(savedNames(rig), QStringList{"DSC_0200.JPG"});
}

// An event gives only a handle, so the tether must ask for the object info to learn that this is a
// folder. It then has to remember the answer: in six seconds of polls, card listings included, the
// info is asked for once.
TEST(EventTether, AFolderIsNeitherDownloadedNorLogged)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    SimulatedObject folder;
    folder.name = "100NIKON";
    folder.format = ptp::FormatAssociation;
    const quint32 handle = rig.simulated->addObject(folder);
    rig.nikon->queueEvent(ptp::EventObjectAdded, {handle});
    rig.advance(6000ms);

    EXPECT_EQ(rig.sent(ptp::GetObjectInfo).size(), 1);
    EXPECT_TRUE(rig.sent(ptp::GetObject).isEmpty());
    EXPECT_EQ(rig.linesWith("New shot"), 0);
    EXPECT_TRUE(rig.tether->downloading().isEmpty());
}

// When the object info holds an empty name, the file name is built from the maker in capitals and
// the handle as eight hex digits.
TEST(EventTether, AFileWithoutNameIsSavedUnderTheMakerAndHandle)
{
    struct Case {
        Maker maker;
        SimulatedPersonality personality;
        QString expected;
    };
    const Case cases[] = {
        {Maker::nikon, SimulatedNikon::personality(), "NIKON_0x12AB34CD.JPG"},
        {Maker::canon, simulatedPersonality(SimulatedMaker::canon), "CANON_0x12AB34CD.JPG"},
    };
    constexpr quint32 kHandle = 0x12AB34CD;
    // 2 marker bytes, 7 letters and 2 marker bytes make 11. A hex escape runs on through following
    // hex digits, so the text after \xD8 must not begin with 0 to 9 or a to f.
    const QByteArray bytes("\xFF\xD8unnamed\xFF\xD9", 11);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        TetherRig rig;
        rig.makeCamera(c.personality);
        ASSERT_NO_FATAL_FAILURE(rig.connect());
        // The photo is never added to the simulated card; these two handlers alone make it exist.
        // Other handles get 0x2009, the PTP code for an invalid object handle. They refer to
        // bytes, which is declared outside the loop and so outlives each rig.
        rig.simulated->setHandler(ptp::GetObjectInfo, [&](const SimulatedUsbCamera::Command &command) {
            if (command.parameters.value(0) != kHandle)
                return SimulatedUsbCamera::Reply{0x2009};
            return SimulatedUsbCamera::Reply{0x2001, {}, objectInfo(QString(), quint32(bytes.size()))};
        });
        rig.simulated->setHandler(ptp::GetObject, [&](const SimulatedUsbCamera::Command &) {
            return SimulatedUsbCamera::Reply{0x2001, {}, bytes};
        });
        // The handlers are in place before the tether starts, and the maker is passed along
        // because it decides the prefix of the file name.
        ASSERT_NO_FATAL_FAILURE(rig.startTether(c.maker));
        rig.simulated->sendEvent(ptp::EventObjectAdded, {kHandle});
        rig.advance(0ms);
        ASSERT_TRUE(rig.waitForSaved(1)) << rig.log().toStdString();

        EXPECT_EQ(savedNames(rig), QStringList{c.expected});
        EXPECT_EQ(rig.savedBytes(c.expected), bytes);
        // The saved list holds full paths, not bare names.
        EXPECT_EQ(rig.saved.value(0), QDir(rig.folder).filePath(c.expected));
        EXPECT_EQ(rig.linesWith("New shot: " + c.expected + " ("), 1);
    }
}

// Without its event operation a Canon falls back to the comparison of listings that a Nikon
// without a queue uses. Photos still arrive, while shutter and live view report themselves as
// unsupported and a trigger is answered with an error text.
TEST(EventTether, ACanonWithoutEosEventsWatchesItsCardWithoutCaptureOrLiveView)
{
    TetherRig rig;
    SimulatedPersonality canon = simulatedPersonality(SimulatedMaker::canon);
    canon.operations.removeAll(0x9116); // no EOS GetEvent
    rig.makeCamera(canon);
    rig.addPhoto("IMG_0001.JPG");
    ASSERT_NO_FATAL_FAILURE(rig.startTether(Maker::canon));

    EXPECT_EQ(rig.linesWith("Canon without EOS events: checking the card for new files"), 1);
    EXPECT_EQ(rig.linesWith("Canon: no event queue, comparing the file list; take a photo"), 1);
    EXPECT_EQ(rig.linesWith("Leaving 1 photo(s) already on the card"), 1);
    EXPECT_EQ(rig.tether->shutter().supported(), false);
    EXPECT_EQ(rig.tether->liveView().supported(), false);
    EXPECT_EQ(rig.trigger(), "Remote capture is not supported by this camera");

    // Added after the first listing, so it counts as new, unlike IMG_0001.JPG, which stays on the
    // card.
    rig.addPhoto("IMG_0002.JPG");
    rig.advance(1000ms);
    ASSERT_TRUE(rig.waitForSaved(1));
    EXPECT_EQ(savedNames(rig), QStringList{"IMG_0002.JPG"});
}

// A failure at either step, object info or object, uses up one of three attempts. The attempts
// fall at 0, 1000 and 2000 ms; the first two failures log "retrying" and the third logs "giving
// up".
TEST(EventTether, FailedDownloadsAreTriedThreeTimesASecondApart)
{
    struct Case {
        const char *name;
        quint16 opcode;
        SimulatedUsbCamera::Reply reply;
        QString text;
    };
    // An OK answer can be a failure as well: GetObject without data, or an object info cut at 52
    // bytes. The fixed fields of that dataset take up exactly 52 bytes, so the cut falls just
    // before the file name.
    const Case cases[] = {
        {"GetObject OK without data", ptp::GetObject, {0x2001, {}, QByteArray()}, "GetObject DSC_0001.JPG -> 0x2001"},
        {"GetObject refused", ptp::GetObject, {0x2002}, "GetObject DSC_0001.JPG -> 0x2002"},
        {"GetObjectInfo refused", ptp::GetObjectInfo, {0x2002}, "GetObjectInfo -> 0x2002"},
        {"GetObjectInfo too short to name the file",
         ptp::GetObjectInfo,
         {0x2001, {}, objectInfo("DSC_0001.JPG", 1000).left(52)},
         "GetObjectInfo -> a dataset of 52 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        // Added after the start, so that the first listing does not count it among the photos to
        // leave alone.
        const quint32 handle = rig.addPhoto("DSC_0001.JPG");
        rig.simulated->setHandler(c.opcode, [&](const SimulatedUsbCamera::Command &) { return c.reply; });
        // The event goes straight to the tether instead of through the queue, so the first attempt
        // needs no poll and the timing below starts at 0 ms.
        rig.tether->ptpEvent(eventContainer(ptp::EventObjectAdded, handle));
        rig.advance(0ms);
        EXPECT_EQ(rig.sent(c.opcode).size(), 1);
        // 999 ms and then 1 ms more pin the delay from both sides: nothing is sent early, and the
        // second attempt goes out at 1000 ms exactly.
        rig.advance(999ms);
        EXPECT_EQ(rig.sent(c.opcode).size(), 1) << "the next attempt waits a second";
        rig.advance(1ms);
        EXPECT_EQ(rig.sent(c.opcode).size(), 2);
        rig.advance(1000ms);
        // Ten more seconds include polls and card listings that still show the photo. They must
        // not revive it: the count stays at 3.
        rig.advance(10000ms);
        rig.settleSaves();

        EXPECT_EQ(rig.sent(c.opcode).size(), 3);
        EXPECT_EQ(rig.linesWith(c.text + ", retrying"), 2) << rig.log().toStdString();
        EXPECT_EQ(rig.linesWith("✗ " + c.text + ", giving up"), 1);
        EXPECT_TRUE(savedNames(rig).isEmpty());
        // A photo given up on is not marked as seen, which is what lets a later announcement
        // through.
        EXPECT_FALSE(rig.tether->seen().contains(handle));

        // Announced again, a photo given up on gets one more attempt.
        rig.tether->ptpEvent(eventContainer(ptp::EventObjectAdded, handle));
        rig.advance(5000ms);
        EXPECT_EQ(rig.sent(c.opcode).size(), 4);
        EXPECT_EQ(rig.linesWith("✗ " + c.text + ", giving up"), 2);
    }
}

// Here the download works and the write to disk fails. The photo is not tried again on a timer but
// along with the next shots, and its third failure is final.
TEST(EventTether, APhotoThatCouldNotBeSavedIsTriedAgainWithTheNextShotsAtMostThreeTimes)
{
    for (const bool roomAgain : {true, false}) {
        SCOPED_TRACE(roomAgain ? "room again after the first failure" : "never room");
        TetherRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        const QString good = rig.folder;
        QTemporaryDir elsewhere;
        // A plain file stands where the folder's parent should be, so the folder cannot be
        // created. Unlike a read-only directory, this also fails for a user with full rights.
        QFile blocker(elsewhere.filePath("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The folder changes after the tether has started, so the test relies on the current value
        // being used for each save.
        rig.folder = blocker.fileName() + "/photos"; // like a full disk: nothing can be written

        const quint32 first = rig.addPhoto("DSC_0001.JPG");
        rig.tether->ptpEvent(eventContainer(ptp::EventObjectAdded, first));
        rig.advance(0ms);
        // The save has its own path: wait for it to finish, then advance by 0 ms so that the
        // tether handles the result and logs it.
        rig.settleSaves();
        rig.advance(0ms);
        ASSERT_EQ(rig.linesWith("✗ Saving DSC_0001.JPG: "), 1) << rig.log().toStdString();
        EXPECT_EQ(rig.linesWith("; trying again at the next shot or reconnection (1/3)"), 1);

        if (roomAgain)
            rig.folder = good;
        // Each new shot brings the failed photo along. Two rounds of advancing and settling leave
        // time for both the new shot and the repeated one to be fetched and saved.
        for (int shot = 2; shot <= 4; ++shot) {
            const quint32 next = rig.addPhoto(QStringLiteral("DSC_%1.JPG").arg(shot, 4, 10, QLatin1Char('0')));
            rig.tether->ptpEvent(eventContainer(ptp::EventObjectAdded, next));
            rig.advance(0ms);
            rig.settleSaves();
            rig.advance(0ms);
            rig.settleSaves();
        }

        if (roomAgain) {
            EXPECT_EQ(savedNames(rig), (QStringList{"DSC_0001.JPG", "DSC_0002.JPG", "DSC_0003.JPG", "DSC_0004.JPG"}));
            // Five downloads for four photos: DSC_0001.JPG is fetched twice, since its first copy
            // never reached the disk, and the other three once each.
            EXPECT_EQ(rig.sent(ptp::GetObject).size(), 5);
        } else {
            EXPECT_TRUE(rig.saved.isEmpty());
            // The first failure came before the loop, the second with shot 2 and the third with
            // shot 3. Shot 4 no longer brings the photo along, so the count stops at 3.
            EXPECT_EQ(rig.linesWith("✗ Saving DSC_0001.JPG: "), 3) << rig.log().toStdString();
            EXPECT_EQ(rig.logLines.filter("✗ Saving DSC_0001.JPG: ").filter(", giving up").size(), 1)
                << "given up after its third failure";
        }
    }
}

// An event with one parameter takes 16 bytes, a 12-byte header and a 4-byte handle. At 15 bytes
// the handle is incomplete and the event is dropped, while bytes after the 16th do no harm.
TEST(EventTether, OnlyAWholeObjectAddedEventStartsADownload)
{
    struct Case {
        const char *name;
        QByteArray event;
        bool downloads;
    };
    const Case cases[] = {
        {"15 bytes", eventContainer(ptp::EventObjectAdded, 1).left(15), false},
        {"ObjectRemoved", eventContainer(ptp::EventObjectRemoved, 1), false},
        {"CaptureComplete", eventContainer(0x400D, 1), false},
        {"ObjectAdded", eventContainer(ptp::EventObjectAdded, 1), true},
        {"ObjectAdded with more after it", eventContainer(ptp::EventObjectAdded, 1) + QByteArray(8, '\0'), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        // The cases are built with handle 1 before any camera exists, so the first photo must
        // really get that handle.
        ASSERT_EQ(rig.addPhoto("DSC_0001.JPG"), 1u);
        rig.tether->ptpEvent(c.event);
        // Time stands still, so no poll can find the photo on the card; a GetObjectInfo can only
        // come from the event.
        rig.advance(0ms);
        EXPECT_EQ(rig.sent(ptp::GetObjectInfo).size(), c.downloads ? 1 : 0);
    }
}

// The tether is made but not started. The trigger must still answer, with a text, and must not
// send a command to a camera whose operations are not yet known.
TEST(EventTether, TriggerBeforeTheCameraIsKnownSendsNothing)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.makeTether());
    EXPECT_EQ(rig.trigger(), "The camera is not ready yet");
    EXPECT_TRUE(rig.sentOpcodes().isEmpty());
}

TEST(EventTether, AfterStopNothingMoreIsSent)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    // Polling has to be seen running first, or the silence after stop() would prove nothing.
    rig.advance(2000ms);
    ASSERT_FALSE(rig.sent(nikon::GetEventEx).isEmpty());
    rig.tether->stop();
    const qsizetype before = rig.sentOpcodes().size();

    EXPECT_EQ(rig.trigger(), "The camera disconnected");
    std::optional<ErrorText> liveView;
    // The callback must run inside start() itself, since the clock is not advanced before the
    // result is checked.
    rig.tether->liveView().start([&](ErrorText error) { liveView = error; });
    EXPECT_EQ(liveView, ErrorText("The camera disconnected"));
    // Ten seconds in which a timer left running would have polled about ten times.
    rig.advance(10000ms);
    EXPECT_EQ(rig.sentOpcodes().size(), before);
}

// Without the device info the tether knows no operations, so it sends nothing further: no poll, no
// listing and no second GetDeviceInfo in five seconds.
TEST(EventTether, ACameraThatDoesNotDescribeItselfIsLeftIdle)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.connect());
    // Set before startTether, because the device info is asked for during the start.
    rig.simulated->setHandler(ptp::GetDeviceInfo,
                              [](const SimulatedUsbCamera::Command &) { return SimulatedUsbCamera::Reply{0x2002}; });
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    rig.advance(5000ms);

    EXPECT_EQ(rig.linesWith("PTP GetDeviceInfo -> 0x2002"), 1);
    EXPECT_EQ(rig.tether->shutter().supported(), false);
    EXPECT_EQ(rig.tether->liveView().supported(), false);
    EXPECT_EQ(rig.sentOpcodes(), QList<quint16>{ptp::GetDeviceInfo});
}
