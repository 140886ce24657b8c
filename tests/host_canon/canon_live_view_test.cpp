// Canon EOS viewfinder live view on the simulated Canon camera, and the viewfinder buffer walk.
#include "canon_rig.h"

#include "host/camera/event/canon_codes.h"
#include "host/camera/event/canon_live_view.h"
#include "host/camera/event/canon_live_view_data.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// A CanonLiveView on the rig camera's session, with the property values and operations a test
// gives it.
struct LiveViewRig {
    // Members are destroyed in reverse order, so the source goes before the rig whose session and
    // clock it was given.
    CanonRig rig;
    // Looked up when the source asks, so a test can change the values after construction. The same
    // holds for keepAwakeListed.
    QHash<quint32, quint32> props;
    bool keepAwakeListed = true;
    std::unique_ptr<CanonLiveView> source;

    LiveViewRig()
    {
        rig.connect();
        // The callbacks capture this, so a LiveViewRig has to stay where it was built.
        source = std::make_unique<CanonLiveView>(
            rig.camera->ptpSession(),
            [this](quint16 opcode) { return opcode == canon::KeepDeviceOn && keepAwakeListed; },
            [this](quint32 code) -> std::optional<quint32> {
                // An unknown property has to differ from one with the value 0: QHash::value alone
                // would give 0 for both.
                if (!props.contains(code))
                    return std::nullopt;
                return props.value(code);
            },
            rig.clock);
        rig.mark();
    }

    ErrorText begin()
    {
        // The outer optional tells whether the completion ran and the ErrorText inside tells
        // whether it reported an error. Without the outer one, a completion that never came would
        // look like success.
        std::optional<ErrorText> answer;
        source->begin([&](ErrorText error) { answer = std::move(error); });
        rig.advance(0ms);
        return answer.value_or(QStringLiteral("no answer"));
    }
    bool end()
    {
        bool ended = false;
        source->end([&] { ended = true; });
        rig.advance(0ms);
        return ended;
    }
    LiveViewFrame frame()
    {
        std::optional<LiveViewFrame> answer;
        source->frame([&](LiveViewFrame frame) { answer = std::move(frame); });
        rig.advance(0ms);
        return answer.value_or(LiveViewFrame::failed("no answer"));
    }
};

// The size is the caller's and is not checked against the payload, which lets the walk be tested
// with records that state too little or too much.
QByteArray record(quint32 size, quint32 type, const QByteArray &payload)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(size, bytes.data());
    qToLittleEndian(type, bytes.data() + 4);
    return bytes + payload;
}

// A record with a truthful size: the 8-byte head plus the payload, so whole(1, "x") states 9.
QByteArray whole(quint32 type, const QByteArray &payload)
{
    return record(quint32(8 + payload.size()), type, payload);
}

// The literal is split because a hexadecimal escape takes every hex digit that follows, and the f
// of "first" would become part of \xD8. The length is 2 + 5 + 2 = 9.
const QByteArray kFirst("\xFF\xD8"
                        "first\xFF\xD9",
                        9);
const QByteArray kSecond("\xFF\xD8"
                         "second\xFF\xD9",
                         10);

} // namespace

// The mode is set before the output device, and a refusal stops the sequence there: with the mode
// refused, the output device is never written.
TEST(CanonLiveView, BeginSetsOnlyWhatTheCameraDoesNotHaveAlready)
{
    struct Case {
        const char *name;
        QHash<quint32, quint32> props;
        quint16 modeAnswer;
        quint16 outputAnswer;
        ErrorText result;
        QStringList traffic;
        std::optional<quint32> restore;
    };
    // Outputs 2 and 3 are both left alone, while 1 is changed to 2 and remembered for the way
    // back. An output that was not known is restored as 0. A busy answer (0x2019) to the mode does
    // not count as a refusal. A refused output leaves nothing to restore, since the camera did not
    // take the change.
    const Case cases[] = {
        {"cached mode 1 and output 2", {{0xD1B1, 1}, {0xD1B0, 2}}, 0x2001, 0x2001, std::nullopt, {}, std::nullopt},
        {"cached mode 1 and output 3", {{0xD1B1, 1}, {0xD1B0, 3}}, 0x2001, 0x2001, std::nullopt, {}, std::nullopt},
        {"nothing known", {}, 0x2001, 0x2001, std::nullopt, {"9110 D1B1=1", "9110 D1B0=2"}, 0},
        {"output 1", {{0xD1B1, 0}, {0xD1B0, 1}}, 0x2001, 0x2001, std::nullopt, {"9110 D1B1=1", "9110 D1B0=2"}, 1},
        {"mode answered busy", {{0xD1B0, 2}}, 0x2019, 0x2001, std::nullopt, {"9110 D1B1=1"}, std::nullopt},
        {"mode refused", {}, 0x2002, 0x2001, QString("Canon EVF mode -> 0x2002"), {"9110 D1B1=1"}, std::nullopt},
        {"output refused",
         {{0xD1B1, 1}},
         0x2001,
         0x2003,
         QString("Canon EVF output device -> 0x2003"),
         {"9110 D1B0=2"},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveViewRig live;
        live.props = c.props;
        live.rig.canon->setPropertySetCode(canon::EvfMode, c.modeAnswer);
        live.rig.canon->setPropertySetCode(canon::EvfOutputDevice, c.outputAnswer);

        EXPECT_EQ(live.begin(), c.result);
        EXPECT_EQ(live.rig.traffic(), c.traffic);
        // Checked before end, because this is the value that end has to write back.
        EXPECT_EQ(live.source->restoreOutput(), c.restore);

        // end puts back what begin changed, once.
        live.rig.mark();
        EXPECT_TRUE(live.end());
        EXPECT_TRUE(live.end());
        const QStringList restored =
            c.restore ? QStringList{QStringLiteral("9110 D1B0=%1").arg(*c.restore)} : QStringList{};
        EXPECT_EQ(live.rig.traffic(), restored);
    }
}

TEST(CanonLiveView, FramesComeFromTheViewFinderData)
{
    struct Case {
        const char *name;
        SimulatedUsbCamera::Reply reply;
        LiveViewFrame::Kind kind;
        QByteArray bytes;
        QString text;
    };
    // Busy and 0xA102 are not errors and carry no text; other refusals name the operation and its
    // code. An OK answer (0x2001) still fails when its data holds no JPEG.
    const Case cases[] = {
        {"a picture", {0x2001, {}, SimulatedCanon::viewFinderBuffer(kFirst)}, LiveViewFrame::Kind::jpeg, kFirst, {}},
        {"busy", {0x2019}, LiveViewFrame::Kind::notReady, {}, {}},
        {"not ready", {0xA102}, LiveViewFrame::Kind::notReady, {}, {}},
        {"refused", {0x2002}, LiveViewFrame::Kind::failed, {}, "Canon GetViewFinderData -> 0x2002"},
        {"no picture",
         {0x2001, {}, whole(1, "nothing")},
         LiveViewFrame::Kind::failed,
         {},
         "no JPEG in Canon live view data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveViewRig live;
        live.rig.canon->queueViewFinder(c.reply);
        const LiveViewFrame frame = live.frame();
        EXPECT_EQ(frame.kind, c.kind);
        EXPECT_EQ(frame.bytes, c.bytes);
        EXPECT_EQ(frame.text, c.text);
        // One request per frame, also after a busy answer: there is no retry inside frame. The
        // parameters are shown in hexadecimal.
        EXPECT_EQ(live.rig.traffic(), QStringList{"9153 200000,0,0"});
    }
}

TEST(CanonLiveView, TheKeepAwakeCommandGoesOutAtMostEveryTenSeconds)
{
    LiveViewRig live;
    // The mark is not moved during the test, so these counts add up from the start.
    auto keepAwakes = [&] { return int(live.rig.traffic().count("911D")); };
    live.frame();
    live.rig.advance(10000ms);
    live.frame();
    EXPECT_EQ(keepAwakes(), 0) << "10 s are not more than 10 s";
    // 10001 ms after the start, the first instant that is more than 10 s.
    live.rig.advance(1ms);
    live.frame();
    EXPECT_EQ(keepAwakes(), 1);
    // The keep-awake command goes out ahead of the frame request of the same call.
    EXPECT_EQ(live.rig.traffic().mid(live.rig.traffic().size() - 2), (QStringList{"911D", "9153 200000,0,0"}));
    live.rig.advance(9000ms);
    live.frame();
    EXPECT_EQ(keepAwakes(), 1);
    // 9000 + 1001 = 10001 ms since the last keep-awake, so the interval runs from that command and
    // not from the last frame.
    live.rig.advance(1001ms);
    live.frame();
    EXPECT_EQ(keepAwakes(), 2);

    // Setting the output device counts as keeping the camera awake.
    live.rig.advance(5000ms);
    // With mode 1 known and the output unknown, begin sends only the output device. The next frame
    // comes 5000 + 9000 = 14000 ms after the last keep-awake, so one would be due had begin not
    // restarted the interval.
    live.props = {{0xD1B1, 1}};
    EXPECT_EQ(live.begin(), std::nullopt);
    live.rig.advance(9000ms);
    live.frame();
    EXPECT_EQ(keepAwakes(), 2);

    // A camera that does not list the command never gets it.
    live.keepAwakeListed = false;
    live.rig.advance(60000ms);
    live.frame();
    EXPECT_EQ(keepAwakes(), 2);
}

// Types 1, 9 and 11 are taken as picture records, and a type 2 record ahead of them is passed
// over. When the walk finds no picture, the whole buffer is searched and its first JPEG wins, so
// kFirst as a result shows that the second record was not used.
TEST(CanonLiveView, ThePictureIsCutFromItsRecordOrFromTheWholeBuffer)
{
    struct Case {
        const char *name;
        QByteArray buffer;
        std::optional<QByteArray> picture;
    };
    // The wrapping size works out exactly: the first record takes 8 + 9 = 17 bytes, and 17 +
    // (0xFFFFFFFF - 16) is 0 in 32 bits, which would send the walk back to the first record for
    // good.
    const Case cases[] = {
        {"a type 2 record, then a type 1 record", whole(2, kFirst) + whole(1, kSecond), kSecond},
        {"type 9", whole(2, kFirst) + whole(9, kSecond), kSecond},
        {"type 11", whole(2, kFirst) + whole(11, kSecond), kSecond},
        {"a size below 8 ends the walk", whole(2, kFirst) + record(4, 1, kSecond), kFirst},
        {"a record running past the end", whole(2, kFirst) + record(40, 1, kSecond), kFirst},
        {"a size of 0xFFFFFFFF", whole(2, kFirst) + record(0xFFFFFFFF, 1, kSecond), kFirst},
        {"a size that would wrap to the start", whole(2, kFirst) + record(0xFFFFFFFF - 16, 1, kSecond), kFirst},
        {"picture records without a picture", whole(1, "x") + whole(2, kFirst), kFirst},
        {"a bare picture", kSecond, kSecond},
        {"no picture", whole(1, "x"), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LiveViewData::canon(c.buffer), c.picture);
    }
}
