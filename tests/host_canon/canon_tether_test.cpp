// The Canon EOS start-up of the event tether and what its event queue reports.
#include "canon_rig.h"

#include "host/camera/event/canon_codes.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

// The mark is set when the session opens, before the tether exists, so the traffic holds the whole
// start-up in order: remote mode, event mode, first poll.
TEST(CanonTether, AnEosCameraGoesIntoRemoteAndEventModeAndReadsItsEvents)
{
    CanonRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());

    EXPECT_EQ(rig.traffic(), (QStringList{"9114 1", "9115 1", "9116"}));
    EXPECT_EQ(rig.tether->eventOp(), canon::GetEvent);
    EXPECT_EQ(rig.linesWith("Canon: events 0x9116; take a photo"), 1);
    EXPECT_EQ(rig.tether->shutter().supported(), true);
    EXPECT_EQ(rig.tether->liveView().supported(), true);
    EXPECT_EQ(rig.tether->canonProps().value(canon::OlcVersion), 11u);
    EXPECT_EQ(rig.tether->canonAllowed().value(canon::CaptureDestination), (QList<quint32>{2, 4}));
    // The first poll brought properties but no status record, so the status is still unknown
    // rather than 0.
    EXPECT_EQ(rig.tether->canonStatus(), std::nullopt);

    // Later answers replace values of the same code and keep the others.
    rig.canon->setProperty(canon::CaptureDestination, 4);
    rig.canon->reportStatus(0);
    // One second is enough for the next poll, which picks up the changed property and the status
    // together.
    rig.advance(1000ms);
    EXPECT_EQ(rig.tether->canonProps().value(canon::CaptureDestination), 4u);
    EXPECT_EQ(rig.tether->canonProps().value(canon::OlcVersion), 11u);
    EXPECT_EQ(rig.tether->canonStatus(), 0u);
    rig.advance(1000ms);
    EXPECT_EQ(rig.tether->canonStatus(), 0u) << "a poll without a status keeps the last one";

    // A shot announced in the event queue is downloaded.
    SimulatedObject photo;
    photo.name = "IMG_0042.JPG";
    photo.bytes = QByteArray("\xFF\xD8photo\xFF\xD9", 9);
    // The handle that addObject returns goes into the record, so the tether can fetch the very
    // object it was told about.
    rig.canon->queueRecords(CanonRecords().objectAdded(rig.simulated->addObject(photo)));
    rig.advance(1000ms);
    // Waits on the event loop, as the file need not be saved by the time the simulated clock has
    // advanced.
    ASSERT_TRUE(processEventsUntil([&] { return rig.saved.size() == 1; })) << rig.log().toStdString();
    EXPECT_TRUE(rig.saved.first().endsWith("/IMG_0042.JPG"));
}

TEST(CanonTether, WhatTheCameraListsDecidesWhatIsOffered)
{
    struct Case {
        const char *name;
        QList<quint16> unlisted;
        std::optional<bool> capture;
        std::optional<bool> liveView;
        QStringList traffic;
        QString line;
    };
    // Either release operation is enough for capture; only without both is it unsupported.
    // Viewfinder data decides live view alone. Without the event operation the tether offers
    // neither and sends no mode command, falling back to comparing the file list.
    const Case cases[] = {
        {"everything", {}, true, true, {"9114 1", "9115 1", "9116"}, "Canon: events 0x9116; take a photo"},
        {"the remote release only", {canon::RemoteReleaseOn}, true, true, {"9114 1", "9115 1", "9116"}, {}},
        {"no capture operation",
         {canon::RemoteReleaseOn, canon::RemoteRelease},
         false,
         true,
         {"9114 1", "9115 1", "9116"},
         {}},
        {"no viewfinder data", {canon::GetViewFinderData}, true, false, {"9114 1", "9115 1", "9116"}, {}},
        {"no EOS events",
         {canon::GetEvent},
         false,
         false,
         {},
         "Canon: no event queue, comparing the file list; take a photo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanonRig rig;
        // Has to come before startTether, since the tether works out what it offers during
        // start-up.
        for (quint16 opcode : c.unlisted)
            rig.canon->setOperation(opcode, false);
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        EXPECT_EQ(rig.tether->shutter().supported(), c.capture);
        EXPECT_EQ(rig.tether->liveView().supported(), c.liveView);
        EXPECT_EQ(rig.traffic(), c.traffic);
        // An empty line means the case makes no claim about the log.
        if (!c.line.isEmpty()) {
            EXPECT_EQ(rig.linesWith(c.line), 1) << rig.log().toStdString();
        }
    }
}

// Neither refusal is fatal: event mode is still tried after remote mode failed, and polling starts
// after both.
TEST(CanonTether, RefusedModesAreLoggedAndTheTetherGoesOn)
{
    CanonRig rig;
    rig.canon->setCode(canon::SetRemoteMode, 0x2002);
    rig.canon->setCode(canon::SetEventMode, 0x2005);
    ASSERT_NO_FATAL_FAILURE(rig.startTether());

    EXPECT_EQ(rig.linesWith("Canon SetRemoteMode -> 0x2002"), 1);
    EXPECT_EQ(rig.linesWith("Canon SetEventMode -> 0x2005"), 1);
    EXPECT_EQ(rig.tether->eventOp(), canon::GetEvent);
    rig.advance(1000ms);
    // One poll from the start-up and one from the second that followed.
    EXPECT_EQ(rig.traffic().count("9116"), 2);
}

TEST(CanonTether, LiveViewUsesTheValuesTheEventsReported)
{
    CanonRig rig;
    // Set before the start so that the first poll reports both values. Live view then finds mode 1
    // and output 2 already in place and has nothing to write.
    rig.canon->setProperty(canon::EvfMode, 1);
    rig.canon->setProperty(canon::EvfOutputDevice, 2);
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    QList<QByteArray> frames;
    rig.tether->liveView().setOnFrame([&](const QByteArray &jpeg) { frames << jpeg; });
    std::optional<ErrorText> started;
    rig.tether->liveView().start([&](ErrorText error) { started = error; });
    // The first step lets start complete; the 200 ms after it leave time for frames to arrive.
    rig.advance(0ms);
    rig.advance(200ms);

    ASSERT_TRUE(started);
    EXPECT_EQ(*started, std::nullopt);
    EXPECT_FALSE(rig.traffic().join(' ').contains("9110")) << rig.traffic().join(' ').toStdString();
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.first(), SimulatedCanon::picture(1));
    rig.tether->liveView().stop();
    // Stopping sends no property set either, because starting changed nothing that would have to
    // be put back.
    rig.advance(0ms);
    EXPECT_FALSE(rig.traffic().join(' ').contains("9110"));
}
