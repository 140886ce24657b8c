// Canon EOS remote capture through the event tether on the simulated Canon camera: the traffic
// of each sequence, command by command.
#include "canon_rig.h"

#include "host/camera/event/canon_codes.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// A focus field of an OLC record: eight zero digits, then the two bytes that tell.
QByteArray focusField(quint8 first, quint8 second)
{
    // Four zero bytes are the eight zero digits, which makes the field six bytes long. The case
    // with nothing focused uses six zero bytes for the same reason.
    QByteArray field(4, '\0');
    field.append(char(first));
    field.append(char(second));
    return field;
}
// Each constant is the content of one event answer. Joining two of them, as a focus case below
// does, puts both reports into a single answer.
const QByteArray kFocusReached = CanonRecords().focus(focusField(1, 1));
const QByteArray kFocusFailed = CanonRecords().focus(focusField(2, 0));

// The preparation of a first capture on a camera whose destination is the card.
const QStringList kPreparation = {"913D 1FFF", "9116"};
// An EOS autofocus capture whose first poll after the half press reports focus.
const QStringList kEosShot = {"9116", "9128 1,0", "9116", "9128 2,0", "9129 2", "9116", "9129 1"};

} // namespace

// A traffic entry is an opcode in hex with its parameters. 9116 polls for events, 9128 presses and
// 9129 releases, with 1 for the half and 2 for the full press. The shot therefore polls, presses
// half, polls for focus, presses fully, releases the full press, polls again and releases the half
// press.
TEST(CanonCapture, AnEosCaptureFocusesShootsAndItsShotIsDownloaded)
{
    CanonRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    ASSERT_EQ(rig.tether->shutter().supported(), true);
    // The answers must be queued before the trigger, because trigger() returns with the capture
    // already finished.
    rig.canon->queueAfterPress({kFocusReached});

    EXPECT_EQ(rig.trigger(), std::nullopt) << rig.log().toStdString();
    EXPECT_EQ(rig.traffic(), kPreparation + kEosShot);
    EXPECT_TRUE(rig.tether->canonCapturePrepared());
    EXPECT_EQ(rig.canon->shotsTaken(), 1);
    // The download goes on after the capture has been answered, so the test has to process events
    // until the file is reported.
    ASSERT_TRUE(processEventsUntil([&] { return rig.saved.size() == 1; })) << rig.log().toStdString();
    EXPECT_TRUE(rig.saved.first().endsWith("/IMG_0001.JPG"));

    // The second capture of the tether is not prepared again.
    rig.canon->queueAfterPress({kFocusReached});
    EXPECT_EQ(rig.trigger(), std::nullopt);
    // The traffic holds the second capture alone, so the missing preparation shows that it is done
    // once for each tether.
    EXPECT_EQ(rig.traffic(), kEosShot);
}

TEST(CanonCapture, TheRemoteReleaseMapsItsFirstResponseParameter)
{
    struct Case {
        const char *name;
        SimulatedUsbCamera::Reply reply;
        ErrorText result;
    };
    // A response of 0x2001 is not enough for success: the first parameter can still report a
    // failure, and a missing one counts as 0. Only its low 16 bits matter, so 0x12019 reads as
    // 0x2019. In the last case the command itself is refused, and the message carries the response
    // code in brackets instead.
    const Case cases[] = {
        {"no parameter", {0x2001}, std::nullopt},
        {"0", {0x2001, {0}}, std::nullopt},
        {"0x2019", {0x2001, {0x2019}}, QString("Canon EOS Capture failed: 0x2019")},
        {"0x12019: the low 16 bits", {0x2001, {0x12019}}, QString("Canon EOS Capture failed: 0x2019")},
        {"1", {0x2001, {1}}, QString("Canon EOS Capture failed to release: Perhaps no focus?")},
        {"3", {0x2001, {3}}, QString("Canon EOS Capture failed to release: Perhaps mirror up?")},
        {"7", {0x2001, {7}}, QString("Canon EOS Capture failed to release: Perhaps no more memory on card?")},
        {"8", {0x2001, {8}}, QString("Canon EOS Capture failed to release: Card read-only?")},
        {"5", {0x2001, {5}}, QString("Canon EOS Capture failed to release: unknown error 5")},
        {"refused", {0x2002}, QString("Canon EOS Capture failed (0x2002)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanonRig rig;
        // Without the press operation the tether uses the single command 910F, which needs no
        // release afterwards.
        rig.canon->setOperation(canon::RemoteReleaseOn, false);
        rig.canon->setRemoteRelease(c.reply);
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.trigger(), c.result);
        // The traffic is the same for every reply: a failed release is neither repeated nor
        // followed by further commands.
        EXPECT_EQ(rig.traffic(), (kPreparation + QStringList{"9116", "910F"}));
    }
}

TEST(CanonCapture, TheCaptureDestinationIsMovedOffTheComputerOnlyWhenAllowed)
{
    struct Case {
        const char *name;
        quint32 destination;
        QList<quint32> allowed;
        quint16 setAnswer;
        QStringList preparation;
        quint32 after;
        QString line;
    };
    const QString computerOnly = "Canon saves remote shots to the computer only (no card?): they may not arrive";
    // The value 4 stands for the computer. The tether moves to an allowed value other than 4: 2
    // from {4, 2} and 1 from {4, 1}. Without such a value it sends no set command and only logs a
    // warning. A refused set is logged as well and leaves 4 in place.
    const Case cases[] = {
        {"4 with 4, 2", 4, {4, 2}, 0x2001, {"913D 1FFF", "9116", "9110 D11C=2"}, 2, {}},
        {"4 with 4 only", 4, {4}, 0x2001, kPreparation, 4, computerOnly},
        {"4 with nothing allowed", 4, {}, 0x2001, kPreparation, 4, computerOnly},
        {"4, the set refused",
         4,
         {4, 1},
         0x2002,
         {"913D 1FFF", "9116", "9110 D11C=1"},
         4,
         "Canon capture destination -> 0x2002"},
        {"2", 2, {2, 4}, 0x2001, kPreparation, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanonRig rig;
        rig.canon->setProperty(canon::CaptureDestination, c.destination);
        rig.canon->setAllowed(canon::CaptureDestination, c.allowed);
        rig.canon->setPropertySetCode(canon::CaptureDestination, c.setAnswer);
        rig.canon->queueAfterPress({kFocusReached});
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        // None of these outcomes stops the capture; a destination that could not be changed costs
        // a log line at most.
        EXPECT_EQ(rig.trigger(), std::nullopt) << rig.log().toStdString();
        EXPECT_EQ(rig.traffic(), c.preparation + kEosShot);
        // This is the tether's own view of the property, which must not take over a value the
        // camera refused.
        EXPECT_EQ(rig.tether->canonProps().value(canon::CaptureDestination), c.after);
        if (!c.line.isEmpty()) {
            EXPECT_EQ(rig.linesWith(c.line), 1);
        }
        // The warning about the computer has a different beginning, so this count covers refused
        // sets alone.
        EXPECT_EQ(rig.linesWith("Canon capture destination"), c.setAnswer == 0x2001 ? 0 : 1);
    }
}

TEST(CanonCapture, ABusyCameraIsNotPressed)
{
    CanonRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    rig.canon->reportStatus(canon::Busy);

    // The status arrives with the poll just before the press, so the capture ends there and no
    // 9128 is sent.
    EXPECT_EQ(rig.trigger(), "The camera is busy");
    EXPECT_EQ(rig.traffic(), kPreparation + QStringList{"9116"});
    EXPECT_EQ(rig.tether->canonStatus(), canon::Busy);

    rig.canon->reportStatus(0);
    rig.canon->queueAfterPress({kFocusReached});
    EXPECT_EQ(rig.trigger(), std::nullopt);
    // The preparation was completed by the refused attempt and is not repeated, although no
    // picture was taken then.
    EXPECT_EQ(rig.traffic(), kEosShot);
}

TEST(CanonCapture, TheModelDecidesTheRemoteModeAndTheSequence)
{
    // This sequence presses and releases with the single value 3 instead of separate half and full
    // steps.
    const QStringList eosM = {"9116", "9128 3,0", "9116", "9129 3", "9116"};
    struct Case {
        QString model;
        bool setRemoteMode; // listed
        bool press;         // listed
        QStringList traffic;
    };
    // Model and listed operations decide together. The M50 gets mode 15 and the one-step sequence,
    // but without 0x9114 it falls back to the two-step one. The SX600 HS uses the one-step
    // sequence with no mode command at all. Where the press operation is not listed, 910F is used.
    const Case cases[] = {
        {"Canon EOS M50", true, true, QStringList{"9114 15"} + kPreparation + eosM},
        {"Canon EOS M50", false, true, kPreparation + kEosShot},
        {"Canon EOS M6 Mark II", true, true, QStringList{"9114 1"} + kPreparation + eosM},
        {"Canon PowerShot SX540 HS", true, true, QStringList{"9114 11"} + kPreparation + eosM},
        {"Canon PowerShot SX600 HS", true, true, kPreparation + eosM},
        {"Canon PowerShot G7 X", true, false, kPreparation + QStringList{"9116", "910F"}},
        {"Canon EOS R6", true, true, kPreparation + kEosShot},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.model + (c.setRemoteMode ? "" : " without 0x9114")).toStdString());
        CanonRig rig(c.model);
        rig.canon->setOperation(canon::SetRemoteMode, c.setRemoteMode);
        rig.canon->setOperation(canon::RemoteReleaseOn, c.press);
        // One answer carries both a button state and a focus report, so it ends the wait of either
        // sequence and every case can share it.
        rig.canon->queueAfterPress({CanonRecords().button(5).focus(focusField(1, 1))});
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.trigger(), std::nullopt) << rig.log().toStdString();
        EXPECT_EQ(rig.traffic(), c.traffic);
    }
}

TEST(CanonCapture, TheFocusReportDecidesTheFullPress)
{
    struct Case {
        const char *name;
        bool manual;
        QList<QByteArray> polls;
        ErrorText result;
        QStringList afterHalfPress;
        QList<qint64> pollTimes; // ms after the half press
        int noReportLines;
    };
    // These commands follow the focus wait whenever the shot goes ahead. After a failed focus only
    // the half press is released, with 9129 1.
    const QStringList shot = {"9128 2,0", "9129 2", "9116", "9129 1"};
    // The gaps between polls grow by 50ms, giving polls at 0, 50, 150, 300 and 500. With autofocus
    // an empty answer or a status record does not end the wait, and after the fifth poll the
    // camera shoots anyway with a log line. With manual focus the status record is enough, and
    // silence ends the wait after the third poll without a line. A failure that follows a success
    // in the same answer still prevents the shot.
    const Case cases[] = {
        {"focus reached", false, {kFocusReached}, std::nullopt, QStringList{"9116"} + shot, {0}, 0},
        {"focus reached on the third poll",
         false,
         {QByteArray(), CanonRecords().status(0), kFocusReached},
         std::nullopt,
         QStringList{"9116", "9116", "9116"} + shot,
         {0, 50, 150},
         0},
        {"focus failed",
         false,
         {kFocusFailed},
         QString("Canon EOS Auto-Focus failed, could not capture"),
         {"9116", "9129 1"},
         {0},
         0},
        {"nothing focused at all",
         false,
         {CanonRecords().focus(QByteArray(6, '\0'))},
         QString("Canon EOS Auto-Focus failed, could not capture"),
         {"9116", "9129 1"},
         {0},
         0},
        {"reached, then failed in one answer",
         false,
         {kFocusReached + kFocusFailed},
         QString("Canon EOS Auto-Focus failed, could not capture"),
         {"9116", "9129 1"},
         {0},
         0},
        {"no report",
         false,
         {},
         std::nullopt,
         QStringList{"9116", "9116", "9116", "9116", "9116"} + shot,
         {0, 50, 150, 300, 500},
         1},
        {"manual focus, nothing reported",
         true,
         {},
         std::nullopt,
         QStringList{"9116", "9116", "9116"} + shot,
         {0, 50, 150},
         0},
        {"manual focus, the camera reports",
         true,
         {CanonRecords().status(0)},
         std::nullopt,
         QStringList{"9116"} + shot,
         {0},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanonRig rig;
        rig.canon->setProperty(canon::FocusMode, c.manual ? canon::ManualFocus : 0);
        rig.canon->queueAfterPress(c.polls);
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.trigger(), c.result);
        EXPECT_EQ(rig.traffic(), (kPreparation + QStringList{"9116", "9128 1,0"} + c.afterHalfPress));
        const qint64 halfPress = rig.times(canon::RemoteReleaseOn).value(0);
        QList<qint64> polls;
        // The first two polls belong to the preparation and to the check before the half press, so
        // they are skipped. The length leaves out the poll after the full press.
        for (qint64 at : rig.times(canon::GetEvent).mid(2, c.pollTimes.size()))
            polls << at - halfPress;
        EXPECT_EQ(polls, c.pollTimes);
        EXPECT_EQ(rig.linesWith("Canon: no focus report, shooting anyway"), c.noReportLines);
    }
}

TEST(CanonCapture, RefusedPressesAndReleases)
{
    struct Case {
        const char *name;
        quint32 refusedPress;
        quint32 refusedRelease;
        ErrorText result;
        QStringList shot;
    };
    // What is released depends on how far the capture got. A refused half press holds nothing, so
    // no release follows. A refused full press still releases the half press, but sends no 9129 2.
    // A refused release does not shorten the sequence, yet its error becomes the result.
    const Case cases[] = {
        {"half press", 1, 0, QString("Canon EOS Half-Press failed (0x2019)"), {"9116", "9128 1,0"}},
        {"full press",
         2,
         0,
         QString("Canon EOS Full-Press failed (0x2019)"),
         {"9116", "9128 1,0", "9116", "9128 2,0", "9116", "9129 1", "9116"}},
        {"full release", 0, 2, QString("Canon EOS Full-Release failed (0x2019)"), kEosShot},
        {"half release", 0, 1, QString("Canon EOS Half-Release failed (0x2019)"), kEosShot},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanonRig rig;
        // Zero means that nothing is refused, since the presses and releases are numbered 1 and 2.
        if (c.refusedPress)
            rig.canon->setPressCode(c.refusedPress, 0x2019);
        if (c.refusedRelease)
            rig.canon->setReleaseCode(c.refusedRelease, 0x2019);
        rig.canon->queueAfterPress({kFocusReached});
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.trigger(), c.result);
        EXPECT_EQ(rig.traffic(), kPreparation + c.shot);
        // The result is dereferenced here, so each case in this table has to name an error.
        EXPECT_EQ(rig.linesWith("Remote capture failed: " + *c.result), 1) << rig.log().toStdString();
    }
}

TEST(CanonCapture, AnEosMCaptureWaitsForTheButtonState)
{
    struct Case {
        const char *name;
        QList<QByteArray> polls;
        ErrorText result;
        qint64 releaseAt; // ms after the press
    };
    const QString noFocus = "Canon EOS M Capture failed: perhaps no focus?";
    // The value 5 ends the wait with success and 3 ends it with a failure, while 2 and 7 keep it
    // going. At the 2000ms limit the last value decides: 2 then 7 succeeds, 7 then 2 fails. In the
    // first case 5 comes with the third poll, at 0 + 50 + 100 = 150ms.
    const Case cases[] = {
        {"2, 7, then 5",
         {CanonRecords().button(2), CanonRecords().button(7), CanonRecords().button(5)},
         std::nullopt,
         150},
        {"2 and 7 in one answer, then nothing", {CanonRecords().button(2).button(7)}, std::nullopt, 2000},
        {"7, then 2", {CanonRecords().button(7), CanonRecords().button(2)}, noFocus, 2000},
        {"a button value below 4", {CanonRecords().button(3)}, noFocus, 0},
        {"no button state", {}, noFocus, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanonRig rig("Canon EOS M50");
        rig.canon->queueAfterPress(c.polls);
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.trigger(), c.result);
        const QStringList traffic = rig.traffic();
        EXPECT_EQ(traffic.mid(0, 5), (QStringList{"9114 15", "913D 1FFF", "9116", "9116", "9128 3,0"}));
        // The release and a last poll are sent after a failure too, so the button is not left
        // pressed.
        EXPECT_EQ(traffic.mid(traffic.size() - 2), (QStringList{"9129 3", "9116"}));
        EXPECT_EQ(rig.times(canon::RemoteReleaseOff).value(0) - rig.times(canon::RemoteReleaseOn).value(0),
                  c.releaseAt);
    }
}

TEST(CanonCapture, StopDuringTheFocusWaitEndsTheCaptureWithoutAnyRelease)
{
    CanonRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    // The tether is triggered directly here, to stop it half way, so the start of the recorded
    // traffic is marked by hand.
    rig.mark();
    std::optional<ErrorText> answer;
    rig.tether->trigger([&](ErrorText error) { answer = std::move(error); });
    rig.advance(0ms);
    // After 100ms the capture is between its polls at 50 and 150. No focus report was queued, so
    // it is still waiting.
    rig.advance(100ms);
    ASSERT_FALSE(answer);
    ASSERT_TRUE(rig.traffic().contains("9128 1,0"));

    rig.tether->stop();
    // The callback runs inside stop(), before the clock moves again, so the caller of trigger() is
    // not left without an answer.
    EXPECT_EQ(answer, ErrorText("The camera disconnected"));
    // Two seconds are well beyond the 500ms at which a capture without a report would shoot, so a
    // timer that survived stop() would show up in the traffic.
    rig.advance(2000ms);
    EXPECT_FALSE(rig.traffic().contains("9128 2,0"));
    EXPECT_FALSE(rig.traffic().contains("9129 1"));
    EXPECT_FALSE(rig.traffic().contains("9129 2"));
}
