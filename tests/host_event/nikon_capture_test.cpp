// Nikon remote capture through the event tether on the simulated Nikon camera.
#include "tether_rig.h"

#include "host/camera/event/nikon_codes.h"
#include "ptp/ptp_codes.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

using Parameters = QList<quint32>;

// One entry per send, in the order sent, so the tests can tell the two-parameter form {0xFFFFFFFF,
// 0} from the one-parameter form {0xFFFFFFFF}.
QList<Parameters> captureParameters(const TetherRig &rig)
{
    QList<Parameters> all;
    for (const SimulatedUsbCamera::Command &command : rig.sent(nikon::InitiateCaptureRecInMedia))
        all.append(command.parameters);
    return all;
}

} // namespace

TEST(NikonCapture, ASuccessfulCaptureWaitsForTheCameraAndItsShotIsDownloaded)
{
    TetherRig rig;
    rig.makeCamera();
    // With ChangeCameraMode unlisted, the sequence checked below is the capture alone, without the
    // mode change that would come first.
    rig.nikon->setOperation(nikon::ChangeCameraMode, false);
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    // Marks the end of the start-up commands; mid(before) then gives only what the trigger sent.
    const qsizetype before = rig.sentOpcodes().size();

    EXPECT_EQ(rig.trigger(), std::nullopt) << rig.log().toStdString();
    // An event poll, the ready wait, another event poll, the shot, the wait after it.
    EXPECT_EQ(rig.sentOpcodes().mid(before), (QList<quint16>{nikon::GetEventEx, nikon::DeviceReady, nikon::GetEventEx,
                                                             nikon::InitiateCaptureRecInMedia, nikon::DeviceReady}));
    // The inner parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(captureParameters(rig), QList<Parameters>{(Parameters{0xFFFFFFFF, 0})});
    EXPECT_EQ(rig.linesWith("Remote capture: shutter released"), 1);

    // The capture itself downloads nothing. The next poll learns of the new photo, and the usual
    // download path fetches it.
    rig.advance(1000ms);
    ASSERT_TRUE(rig.waitForSaved(1));
    EXPECT_EQ(rig.savedBytes("DSC_0001.JPG"), rig.simulated->object(1)->bytes);
}

// The mode change is remembered once the camera accepts it or answers 0xA003, so a second capture
// skips it. A refusal is not remembered: each capture asks again and ends there without a shot. A
// camera that does not list the operation is captured from directly.
TEST(NikonCapture, ChangeCameraModeIsSentOncePerTether)
{
    struct Case {
        const char *name;
        bool listed;
        quint16 answer;
        ErrorText result;
        int sentInTwoCaptures;
    };
    const Case cases[] = {
        {"accepted", true, 0x2001, std::nullopt, 1},
        {"already in that mode", true, 0xA003, std::nullopt, 1},
        {"refused", true, 0x2002, QString("Nikon ChangeCameraMode -> 0x2002"), 2},
        {"not listed", false, 0x2001, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        rig.makeCamera();
        rig.nikon->setOperation(nikon::ChangeCameraMode, c.listed);
        rig.nikon->changeCameraMode().standing = c.answer;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());

        EXPECT_EQ(rig.trigger(), c.result);
        EXPECT_EQ(rig.trigger(), c.result);
        EXPECT_EQ(rig.sent(nikon::ChangeCameraMode).size(), c.sentInTwoCaptures);
        // The mode counts as set only after the operation was sent and accepted, so it stays false
        // for a camera that does not list it.
        EXPECT_EQ(rig.tether->nikonControlMode(), c.listed && !c.result);
        for (const SimulatedUsbCamera::Command &command : rig.sent(nikon::ChangeCameraMode))
            EXPECT_EQ(command.parameters, Parameters{1});
        if (c.listed) {
            const QList<quint16> opcodes = rig.sentOpcodes();
            // On success the mode change must come before the shot. On refusal no shot was sent,
            // so its indexOf is -1, the comparison is false, and that matches !c.result.
            EXPECT_EQ(opcodes.indexOf(nikon::ChangeCameraMode) < opcodes.indexOf(nikon::InitiateCaptureRecInMedia),
                      !c.result);
        }
        EXPECT_EQ(captureParameters(rig).size(), c.result ? 0 : 2);
    }
}

// 0x2006 is PTP's "parameter not supported". The tether answers it by sending the short form at
// once within the same capture, and it keeps to that form, so the long one is not tried again.
TEST(NikonCapture, ACameraRefusingTheTwoParameterFormGetsTheOneParameterFormFromThenOn)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    // A code in this list is used up by one answer, after which the simulated camera goes back to
    // its normal reply. Only the first send is refused.
    rig.nikon->captureInMedia().codes = {0x2006};

    EXPECT_EQ(rig.trigger(), std::nullopt);
    EXPECT_TRUE(rig.tether->nikonCapture1Arg());
    EXPECT_EQ(rig.trigger(), std::nullopt);
    // Two captures make three sends: the refused long form, the short form that replaced it, and
    // the short form alone the second time.
    EXPECT_EQ(captureParameters(rig),
              (QList<Parameters>{{0xFFFFFFFF, 0}, {0xFFFFFFFF}, /* the next capture */ {0xFFFFFFFF}}));
    EXPECT_EQ(rig.nikon->shotsTaken(), 2);
}

// After an invalid status the same run sends the other form once. From the short form that is
// {0xFFFFFFFE, 0}, not the {0xFFFFFFFF, 0} that the camera has already refused.
TEST(NikonCapture, InvalidStatusGetsOneSecondAttemptInTheOtherForm)
{
    struct Case {
        const char *name;
        bool oneParameterForm;
        QList<Parameters> sends;
    };
    const Case cases[] = {
        {"two-parameter form", false, {{0xFFFFFFFF, 0}, {0xFFFFFFFF}}},
        {"one-parameter form", true, {{0xFFFFFFFF}, {0xFFFFFFFE, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        // There is no setter for the form, so a first capture is refused with 0x2006 to bring the
        // tether into it.
        if (c.oneParameterForm) {
            rig.nikon->captureInMedia().codes = {0x2006};
            ASSERT_EQ(rig.trigger(), std::nullopt);
            ASSERT_TRUE(rig.tether->nikonCapture1Arg());
        }
        // Taken after the preparation, so its two sends are left out of the comparison.
        const qsizetype before = captureParameters(rig).size();
        rig.nikon->captureInMedia().codes = {nikon::InvalidStatus};

        EXPECT_EQ(rig.trigger(), std::nullopt);
        EXPECT_EQ(captureParameters(rig).mid(before), c.sends);
    }
}

// The first run and 200 retries make 201. Invalid status costs two sends a run because both forms
// are tried, hence 402. A full card will not clear by waiting and ends the capture at the first
// answer.
TEST(NikonCapture, RetriableAnswersAreRetriedUpTo200Times)
{
    struct Case {
        quint16 answer;
        qsizetype sends;
        QString result;
    };
    const Case cases[] = {
        {0x2019, 201, "Nikon InitiateCaptureRecInMedia: the camera is busy"},
        {0xA207, 201, "Nikon InitiateCaptureRecInMedia: 0xA207"},
        {0xA004, 402, "Nikon InitiateCaptureRecInMedia: the camera is not ready (invalid status)"}, // two sends a run
        {0x200C, 1, "Nikon InitiateCaptureRecInMedia: the card is full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ptp::hex(c.answer).toStdString());
        TetherRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        // A standing answer is given to every send, so the retries can end only at their limit.
        rig.nikon->captureInMedia().standing = c.answer;

        EXPECT_EQ(rig.trigger(), ErrorText(c.result));
        EXPECT_EQ(rig.sent(nikon::InitiateCaptureRecInMedia).size(), c.sends);
        EXPECT_EQ(rig.linesWith("Remote capture failed: " + c.result), 1);
        // A failed capture must release the shutter, or the next trigger would find one still
        // running.
        EXPECT_FALSE(rig.tether->shutter().running());
    }
}

// DeviceReady is asked before the shot until the camera is no longer busy, and again after it. A
// failure before the shot keeps it from being sent; a failure after it is reported although the
// shot was taken.
TEST(NikonCapture, TheReadyWaitsBeforeAndAfterTheShot)
{
    struct Case {
        const char *name;
        std::deque<quint16> codes;
        quint16 standing;
        ErrorText result;
        // Both waits are counted together. "Busy a while" takes three busy answers and one OK
        // before the shot and one OK after it, 5 in all. Busy throughout stops after 21 asks, the
        // first and 20 repeats.
        qsizetype readyAsks;
        qsizetype shots;
    };
    const Case cases[] = {
        {"0xA201 is ready", {}, nikon::Ready, std::nullopt, 2, 1},
        {"busy a while", {0x2019, nikon::Busy, 0x2019}, 0x2001, std::nullopt, 5, 1},
        {"busy throughout", {}, 0x2019, QString("Nikon DeviceReady: the camera is busy"), 21, 0},
        {"vendor busy throughout", {}, nikon::Busy, QString("Nikon DeviceReady: the camera is busy"), 21, 0},
        {"refused", {}, nikon::OutOfFocus, QString("Nikon DeviceReady: out of focus"), 1, 0},
        {"not ready after the shot", {0x2001}, 0x2002, QString("Nikon DeviceReady after the shot: 0x2002"), 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        // The listed codes are answered first, one per ask, and then the standing one. {0x2001}
        // followed by 0x2002 therefore passes the first wait and fails the second.
        rig.nikon->deviceReady().codes = c.codes;
        rig.nikon->deviceReady().standing = c.standing;

        EXPECT_EQ(rig.trigger(), c.result);
        EXPECT_EQ(rig.sent(nikon::DeviceReady).size(), c.readyAsks);
        EXPECT_EQ(rig.sent(nikon::InitiateCaptureRecInMedia).size(), c.shots);
    }
}

// The fallback sends the mode change and then the standard operation, with no event polls and no
// ready waits around it. With neither operation listed, the trigger fails before anything is sent,
// the mode change included.
TEST(NikonCapture, WithoutInitiateCaptureRecInMediaTheStandardCaptureIsUsed)
{
    struct Case {
        const char *name;
        bool listsInitiateCapture;
        quint16 answer;
        ErrorText result;
    };
    const Case cases[] = {
        {"neither operation", false, 0x2001, QString("Remote capture is not supported by this camera")},
        {"InitiateCapture", true, 0x2001, std::nullopt},
        {"InitiateCapture, card full", true, 0x200C, QString("Nikon InitiateCapture: the card is full")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TetherRig rig;
        rig.makeCamera();
        rig.nikon->setOperation(nikon::InitiateCaptureRecInMedia, false);
        rig.nikon->setOperation(ptp::InitiateCapture, c.listsInitiateCapture);
        rig.nikon->initiateCapture().standing = c.answer;
        ASSERT_NO_FATAL_FAILURE(rig.startTether());
        EXPECT_EQ(rig.tether->shutter().supported(), c.listsInitiateCapture);
        const qsizetype before = rig.sentOpcodes().size();

        EXPECT_EQ(rig.trigger(), c.result);
        const QList<quint16> capture = rig.sentOpcodes().mid(before);
        if (c.listsInitiateCapture) {
            EXPECT_EQ(capture, (QList<quint16>{nikon::ChangeCameraMode, ptp::InitiateCapture}));
            // value(0) gives an empty command if none was sent, so a missing capture shows up as a
            // failed comparison and not as a crash.
            EXPECT_EQ(rig.sent(ptp::InitiateCapture).value(0).parameters, (Parameters{0, 0}));
        } else {
            EXPECT_TRUE(capture.isEmpty());
        }
    }
}

// A code without a text of its own appears as four hex digits: 0x2013 gives "Nikon
// InitiateCapture: 0x2013". Different codes may share a text, as 0x2019 and 0xA200 do.
TEST(NikonCapture, ErrorTextsNameTheOperationAndWhatTheCodeMeans)
{
    struct Case {
        quint16 code;
        QString text;
    };
    const Case cases[] = {
        {0x200C, "the card is full"},
        {0x2013, "0x2013"},
        {0x2014, "no card"},
        {0x2019, "the camera is busy"},
        {0xA200, "the camera is busy"},
        {0xA002, "out of focus"},
        {0xA003, "0xA003"},
        {0xA004, "the camera is not ready (invalid status)"},
        {0xA008, "the shutter speed is Bulb"},
        {0xA009, "mirror-up sequence"},
        {0xA021, "card error or unformatted card"},
        {0xA022, "card error or unformatted card"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EventTether::nikonError("InitiateCapture", c.code), "Nikon InitiateCapture: " + c.text);
}
