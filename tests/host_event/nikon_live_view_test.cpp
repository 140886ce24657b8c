// Nikon live view on the simulated Nikon camera: the prohibit check, the start and its ready
// wait, pictures, restarts and the end.
#include "tether_rig.h"

#include "host/camera/event/nikon_codes.h"
#include "host/camera/event/nikon_live_view.h"
#include "host/camera/event/nikon_prohibit_reason.h"
#include "ptp/ptp_codes.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// A connected simulated Nikon and a live view source on its session.
struct LiveViewRig {
    TetherRig rig;
    std::shared_ptr<NikonLiveView> source;

    // Returns void because a fatal assertion leaves its function with a plain return. Callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE, or the test would run on with no source.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(rig.connect());
        SimulatedUsbCamera *camera = rig.simulated.get();
        source = std::make_shared<NikonLiveView>(
            rig.camera->ptpSession(),
            [camera](quint16 code) { return camera->personality().properties.contains(code); }, rig.clock);
    }

    // Runs begin and the camera's answers for up to 5 s of the clock.
    ErrorText begin()
    {
        // Two levels: the outer optional tells whether the callback ran, the ErrorText inside
        // whether it brought an error. A callback that never comes turns into the text "no answer"
        // and cannot pass for success.
        std::optional<ErrorText> answer;
        source->begin([&](ErrorText error) { answer = std::move(error); });
        settle([&] { return answer.has_value(); });
        return answer.value_or(QStringLiteral("no answer"));
    }

    LiveViewFrame frame()
    {
        std::optional<LiveViewFrame> answer;
        source->frame([&](LiveViewFrame frame) { answer = std::move(frame); });
        settle([&] { return answer.has_value(); });
        return answer.value_or(LiveViewFrame::failed("no answer"));
    }

    // The first step advances by 0 ms, so an answer that is ready at once costs no time on the
    // clock. After that, steps of 1 ms stop at the very millisecond the answer arrives, which lets
    // tests check elapsed times exactly.
    void settle(const std::function<bool()> &done)
    {
        for (int ms = 0; ms <= 5000 && !done(); ++ms)
            rig.advance(ms == 0 ? 0ms : 1ms);
    }

    qsizetype sent(quint16 opcode) const { return rig.sent(opcode).size(); }
};

LiveViewFrame::Kind kind(const LiveViewFrame &frame)
{
    return frame.kind;
}

} // namespace

// When several bits are set, a fixed order decides which one is reported, not the bit number:
// 0x120 is bits 8 and 5, and bit 8 wins. Bit 24 hides only conditions without a name: 0x01000001
// gives no reason, while 0x01000004 still reports the sequence error of bit 2.
TEST(NikonLiveView, ProhibitConditionsInTheirOrder)
{
    struct Case {
        quint32 bits;
        std::optional<QString> reason;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {0x100, QString("Live view cannot start: Battery exhausted")},
        {0x120, QString("Live view cannot start: Battery exhausted")}, // bit 8 comes before bit 5
        {0x20, QString("Live view cannot start: Minimum aperture warning")},
        {0x80000000, QString("Live view cannot start: Exposure Program Mode is not P/A/S/M")},
        {0x10, QString("Live view cannot start: Fully pressed button")},
        {0x01000000, std::nullopt},
        {0x01000001, std::nullopt},
        {0x01000004, QString("Live view cannot start: Sequence error")},
        {0x40, QString("Live view cannot start: code 0x00000040")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LiveViewData::nikonProhibitReason(c.bits), c.reason) << ptp::hex(c.bits).toStdString();
}

// The status is read first. If live view is already on, or the camera does not list the prohibit
// property, the conditions are not read and the start goes ahead.
TEST(NikonLiveView, BeginChecksWhatKeepsTheCameraFromLiveView)
{
    struct Case {
        const char *name;
        quint8 status;
        bool listsProhibitConditions;
        quint32 bits;
        ErrorText result;
        qsizetype prohibitReads;
    };
    const Case cases[] = {
        {"battery", 0, true, 0x100, QString("Live view cannot start: Battery exhausted"), 1},
        {"battery and aperture", 0, true, 0x120, QString("Live view cannot start: Battery exhausted"), 1},
        {"bit 24 alone", 0, true, 0x01000000, std::nullopt, 1},
        {"bit 24 and an unnamed one", 0, true, 0x01000001, std::nullopt, 1},
        {"an unnamed condition", 0, true, 0x40, QString("Live view cannot start: code 0x00000040"), 1},
        {"status already on", 1, true, 0x100, std::nullopt, 0},
        {"no prohibit property", 0, false, 0x100, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveViewRig lv;
        lv.rig.makeCamera();
        lv.rig.nikon->setLiveViewStatus(c.status);
        // The last two cases set the battery bit as well. That they still start shows that the
        // conditions were skipped and not merely found empty.
        lv.rig.nikon->setProhibitConditions(c.bits);
        lv.rig.nikon->setProperty(nikon::LiveViewProhibitConditions, c.listsProhibitConditions);
        ASSERT_NO_FATAL_FAILURE(lv.connect());

        EXPECT_EQ(lv.begin(), c.result);
        QList<quint32> read;
        // The first parameter of each read is the property code, so the list shows which
        // properties were read and in what order.
        for (const SimulatedUsbCamera::Command &command : lv.rig.sent(ptp::GetDevicePropValue))
            read.append(command.parameters.value(0));
        EXPECT_EQ(read.value(0), nikon::LiveViewStatus);
        EXPECT_EQ(read.count(nikon::LiveViewProhibitConditions), c.prohibitReads);
        // A camera whose status is already on gets StartLiveView all the same.
        EXPECT_EQ(lv.sent(nikon::StartLiveView), c.result ? 0 : 1) << "a prohibited start sends nothing more";
        EXPECT_EQ(lv.rig.nikon->inLiveView(), !c.result);
    }
}

// A busy answer to StartLiveView is not a failure: the ready wait decides. Any other refusal ends
// the start before DeviceReady is asked, and so does an answer that is neither busy nor ready
// during the wait.
TEST(NikonLiveView, StartWaitsUntilTheCameraIsReady)
{
    struct Case {
        const char *name;
        quint16 start;
        std::deque<quint16> ready;
        quint16 standing;
        ErrorText result;
        qsizetype readyAsks;
    };
    const Case cases[] = {
        {"ready at once", 0x2001, {}, 0x2001, std::nullopt, 1},
        {"0xA201 is ready", 0x2001, {}, nikon::Ready, std::nullopt, 1},
        {"start busy, then ready", 0x2019, {0x2019, nikon::Busy}, 0x2001, std::nullopt, 3},
        {"busy on all 101 asks", 0x2001, {}, 0x2019, QString("Nikon live view did not start (0x2019)"), 101},
        {"busy 100 times, then ready", 0x2001, std::deque<quint16>(100, 0x2019), 0x2001, std::nullopt, 101},
        {"not ready", 0x2001, {}, 0x2002, QString("Nikon live view did not start (0x2002)"), 1},
        {"start refused", 0x2002, {}, 0x2001, QString("Nikon StartLiveView -> 0x2002"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveViewRig lv;
        ASSERT_NO_FATAL_FAILURE(lv.connect());
        lv.rig.nikon->startLiveView().standing = c.start;
        lv.rig.nikon->deviceReady().codes = c.ready;
        lv.rig.nikon->deviceReady().standing = c.standing;
        const QDateTime started = lv.rig.clock.now();

        EXPECT_EQ(lv.begin(), c.result);
        EXPECT_EQ(lv.sent(nikon::DeviceReady), c.readyAsks);
        // Only a start that succeeded marks the next picture to be dropped.
        EXPECT_EQ(lv.source->skipNext(), !c.result);
        // The asks are 20 ms apart.
        EXPECT_EQ(started.msecsTo(lv.rig.clock.now()), 20 * std::max<qsizetype>(0, c.readyAsks - 1));
    }
}

// The dropped picture is still requested from the camera, and the caller is told "not ready",
// which is no error. The simulated camera numbers its pictures, so the first one shown is number
// 2.
TEST(NikonLiveView, FramesDropTheFirstPictureAfterAStart)
{
    LiveViewRig lv;
    ASSERT_NO_FATAL_FAILURE(lv.connect());
    ASSERT_EQ(lv.begin(), std::nullopt);

    EXPECT_EQ(kind(lv.frame()), LiveViewFrame::Kind::notReady) << "the camera's first picture is dropped";
    const LiveViewFrame second = lv.frame();
    ASSERT_EQ(second.kind, LiveViewFrame::Kind::jpeg);
    EXPECT_EQ(second.bytes, SimulatedNikon::picture(2)) << "cut out of the buffer, header left behind";
    EXPECT_EQ(lv.sent(nikon::GetLiveViewImg), 2);
}

// Answers that pass by themselves, busy and invalid status, become "not ready" without a text, so
// the caller can simply ask again. Other codes, and an OK answer with no JPEG in its data, fail
// with a text.
TEST(NikonLiveView, FrameAnswers)
{
    struct Case {
        const char *name;
        SimulatedNikon::LiveViewAnswer answer;
        LiveViewFrame::Kind kind;
        QString text;
    };
    const Case cases[] = {
        {"busy", {0x2019, {}}, LiveViewFrame::Kind::notReady, {}},
        {"invalid status", {nikon::InvalidStatus, {}}, LiveViewFrame::Kind::notReady, {}},
        {"refused", {0x2002, {}}, LiveViewFrame::Kind::failed, "Nikon GetLiveViewImg -> 0x2002"},
        {"no picture", {0x2001, QByteArray(500, 'x')}, LiveViewFrame::Kind::failed, "no JPEG in Nikon live view data"},
        {"a picture",
         {0x2001, SimulatedNikon::liveViewBuffer(SimulatedNikon::picture(7))},
         LiveViewFrame::Kind::jpeg,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveViewRig lv;
        ASSERT_NO_FATAL_FAILURE(lv.connect());
        ASSERT_EQ(lv.begin(), std::nullopt);
        // Uses up the picture dropped after a start; otherwise the queued answer would be the one
        // thrown away.
        ASSERT_EQ(kind(lv.frame()), LiveViewFrame::Kind::notReady);
        lv.rig.nikon->queueLiveView(c.answer);

        const LiveViewFrame frame = lv.frame();
        EXPECT_EQ(frame.kind, c.kind);
        EXPECT_EQ(frame.text, c.text);
        if (c.kind == LiveViewFrame::Kind::jpeg) {
            EXPECT_EQ(frame.bytes, SimulatedNikon::picture(7));
        }
    }
}

// When a picture request is answered with NotLiveView, frame() itself sends StartLiveView again.
// That call gives "not ready" if the restart worked and the refusal if it did not.
TEST(NikonLiveView, ACameraThatLeftLiveViewIsStartedAgain)
{
    struct Case {
        const char *name;
        quint16 restart;
        LiveViewFrame::Kind kind;
        QString text;
    };
    const Case cases[] = {
        {"restarted", 0x2001, LiveViewFrame::Kind::notReady, {}},
        {"restart refused", 0x2002, LiveViewFrame::Kind::failed, "Nikon StartLiveView -> 0x2002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveViewRig lv;
        ASSERT_NO_FATAL_FAILURE(lv.connect());
        ASSERT_EQ(lv.begin(), std::nullopt);
        ASSERT_EQ(kind(lv.frame()), LiveViewFrame::Kind::notReady);
        lv.rig.nikon->queueLiveView({nikon::NotLiveView, {}});
        // Changed only after begin(), so the first start succeeds and just the restart meets this
        // answer.
        lv.rig.nikon->startLiveView().standing = c.restart;

        const LiveViewFrame frame = lv.frame();
        EXPECT_EQ(frame.kind, c.kind);
        EXPECT_EQ(frame.text, c.text);
        // One from begin() and one from the restart.
        EXPECT_EQ(lv.sent(nikon::StartLiveView), 2);
        if (c.kind == LiveViewFrame::Kind::notReady) {
            // A restart sets the drop again, so a picture appears only on the third call: the
            // restart, the dropped picture, then the JPEG.
            EXPECT_EQ(kind(lv.frame()), LiveViewFrame::Kind::notReady) << "the first picture after the restart";
            EXPECT_EQ(kind(lv.frame()), LiveViewFrame::Kind::jpeg);
        }
    }
}

// The end asks DeviceReady once and sends EndLiveView whatever the answer, so a camera that stays
// busy cannot hold up the end or keep its live view on.
TEST(NikonLiveView, EndWaitsForTheCameraThenEndsLiveView)
{
    LiveViewRig lv;
    ASSERT_NO_FATAL_FAILURE(lv.connect());
    ASSERT_EQ(lv.begin(), std::nullopt);
    ASSERT_TRUE(lv.rig.nikon->inLiveView());
    lv.rig.nikon->deviceReady().standing = 0x2019; // whatever DeviceReady says, live view ends
    const qsizetype before = lv.rig.sentOpcodes().size();

    bool ended = false;
    // end() reports through a callback without an error, so all the caller learns is that it is
    // over.
    lv.source->end([&] { ended = true; });
    lv.settle([&] { return ended; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(lv.rig.sentOpcodes().mid(before), (QList<quint16>{nikon::DeviceReady, nikon::EndLiveView}));
    EXPECT_FALSE(lv.rig.nikon->inLiveView());
}

// Live view and downloads share one session with the camera. While a photo is being fetched no new
// picture is requested, and the requests resume when the download is done.
TEST(NikonLiveView, TheTethersLiveViewShowsPicturesAndWaitsForDownloads)
{
    TetherRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.startTether());
    QList<QByteArray> pictures;
    rig.tether->liveView().setOnFrame([&](const QByteArray &bytes) { pictures << bytes; });
    std::optional<ErrorText> started;
    rig.tether->liveView().start([&](ErrorText error) { started = error; });
    rig.advance(0ms);
    ASSERT_TRUE(started.has_value());
    ASSERT_EQ(*started, std::nullopt) << rig.log().toStdString();
    rig.advance(500ms);
    ASSERT_FALSE(pictures.isEmpty());
    // The picture dropped after the start never reaches the frame callback, so the first one seen
    // is number 2.
    EXPECT_EQ(pictures.first(), SimulatedNikon::picture(2));

    // A slow download holds the picture requests back until it is done.
    rig.simulated->setTransferTime(50ms);
    rig.tether->ptpEvent(eventContainer(ptp::EventObjectAdded, rig.addPhoto("DSC_0300.JPG", QByteArray(200'000, 'p'))));
    rig.advance(0ms);
    ASSERT_FALSE(rig.tether->downloading().isEmpty());
    // Counted once the download is under way. A picture request sent just before it cannot be
    // called back, which is why one more is allowed.
    const qsizetype requested = rig.sent(nikon::GetLiveViewImg).size();
    // Gives the download up to 2 s of the clock, in steps of 10 ms, and the assertion after the
    // loop catches one that never ends.
    for (int i = 0; i < 200 && !rig.tether->downloading().isEmpty(); ++i)
        rig.advance(10ms);
    ASSERT_TRUE(rig.tether->downloading().isEmpty());
    EXPECT_LE(rig.sent(nikon::GetLiveViewImg).size(), requested + 1) << "at most the request already under way";
    ASSERT_TRUE(rig.waitForSaved(1));
    rig.simulated->setTransferTime(0ms);
    rig.advance(500ms);
    // More than requested + 1, because the one request allowed above would not show that live view
    // had resumed.
    EXPECT_GT(rig.sent(nikon::GetLiveViewImg).size(), requested + 1) << "live view goes on afterwards";
}
