// Remote capture of the Sony tether: the buttons, the wait for focus, the failures and a stop.
#include "sony_rig.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// One ControlDevice command reduced to its property code and the 16-bit value sent with it, so a
// whole capture can be compared as a list.
struct Press {
    quint32 control;
    quint16 value;
    bool operator==(const Press &other) const { return control == other.control && value == other.value; }
};

std::ostream &operator<<(std::ostream &os, const Press &press)
{
    return os << std::hex << press.control << "=" << press.value;
}

// The value is little-endian: bytes 02 00 give 2. A command with missing data, or data of another
// length, is listed with value 0, which no expected press uses, so it shows up as a mismatch and
// is not dropped.
QList<Press> presses(const SonyRig &rig)
{
    QList<Press> list;
    for (const SimulatedSonyCamera::Exchange &exchange : rig.controls()) {
        const QByteArray data = exchange.data.value_or(QByteArray());
        list.append({exchange.parameters.value(0),
                     data.size() == 2 ? quint16(quint8(data[0]) | quint8(data[1]) << 8) : quint16(0)});
    }
    return list;
}

// 0xD2C1 is the half press and 0xD2C2 the full press; 2 pushes and 1 lets go. The releases run in
// reverse order, full before half.
const QList<Press> kFullCycle = {{0xD2C1, 2}, {0xD2C2, 2}, {0xD2C2, 1}, {0xD2C1, 1}};

// The capture's answer once it came: none for a released shutter.
struct Answer {
    // Needed because a released shutter and an answer that never came both leave error empty.
    bool came = false;
    ErrorText error;
};

// The completion writes through a reference, so the Answer has to outlive the capture it is handed
// to.
ErrorCompletion into(Answer &answer)
{
    return [&answer](ErrorText error) {
        answer.came = true;
        answer.error = error;
    };
}

SimulatedPersonality model(const QString &name)
{
    SimulatedPersonality personality = simulatedPersonality(SimulatedMaker::sony);
    personality.model = name;
    return personality;
}

} // namespace

// The wait counts from the connection, not from the request, so a slow model presses at the later
// of 3000 ms and the moment of asking: asked at 1 s it presses at 3000, asked at 5 s it presses at
// once. The name with a trailing space matches no slow model and presses at 1000.
TEST(SonyCapture, SlowStartersWaitUntil3sAfterConnecting)
{
    struct Case {
        QString model;
        Milliseconds askedAfter;
        qint64 pressedAfterMs; // from the connection
    };
    const Case cases[] = {
        {"ILCE-7M3", 1s, 3000},  {"ILCE-7M3", 5s, 5000},  {"ZV-E10", 2500ms, 3000},
        {"ILCE-6400", 1s, 1000}, {"ILCE-7M3 ", 1s, 1000}, // compared exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model.toStdString() + " asked after " + std::to_string(c.askedAfter.count()) + " ms");
        SonyRig rig(model(c.model));
        rig.start();
        // The last 0x9201 command of the handshake stands for the moment of connection.
        const QDateTime connected = rig.sony->traffic(0x9201).last().at;
        rig.run(c.askedAfter);
        Answer answer;
        rig.tether->trigger(into(answer));
        // Asked at 1 s, a slow model presses 2 s later, which leaves 2 s of this run for focus and
        // the releases.
        rig.run(4s);

        ASSERT_FALSE(rig.controls().isEmpty());
        EXPECT_EQ(connected.msecsTo(rig.controls().first().at), c.pressedAfterMs);
        EXPECT_TRUE(answer.came);
        EXPECT_EQ(answer.error, std::nullopt);
    }
}

TEST(SonyCapture, TheButtonsAreReleasedOnFocusOrAfterASecond)
{
    struct Case {
        const char *what;
        quint16 focusMode;
        std::optional<Milliseconds> focusAfter;
        qint64 minimumHoldMs; // from the full press to the last property read
        qint64 maximumHoldMs;
    };
    // Reads fall on a 50 ms grid, so focus reached at 200 ms is noticed by the first read from
    // then on, and the one second limit by the first read from 1000 ms. With manual focus the
    // first read already ends the hold, before the simulated clock moves.
    const Case cases[] = {
        {"manual focus: the first read", 1, std::nullopt, 0, 0},
        {"autofocus found after 200 ms", 2, 200ms, 200, 250},
        {"autofocus never found", 2, std::nullopt, 1000, 1049},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SonyRig rig(model("ILCE-6400"));
        rig.sony->setFocusMode(c.focusMode);
        rig.sony->setFocusAfter(c.focusAfter);
        rig.start();
        Answer answer;
        rig.tether->trigger(into(answer));
        // The capture counts as running from inside trigger(), before the clock has moved.
        EXPECT_TRUE(rig.tether->shutter().running());
        rig.run(1200ms);

        EXPECT_EQ(presses(rig), kFullCycle);
        ASSERT_TRUE(answer.came);
        EXPECT_EQ(answer.error, std::nullopt);
        EXPECT_TRUE(rig.logged("Remote capture: shutter released"));

        // Between the half press and the releases the only commands are the full press and the
        // focus reads, 50 ms apart (the timer's polls are skipped while the capture runs).
        const QList<SimulatedSonyCamera::Exchange> traffic = rig.sony->traffic();
        const QList<SimulatedSonyCamera::Exchange> controls = rig.controls();
        // Finds the half press, skipping the handshake and any polls before it. The full press has
        // to be the very next command.
        qsizetype first = 0;
        while (first < traffic.size() && traffic[first].opcode != 0x9207)
            ++first;
        ASSERT_LT(first + 1, traffic.size());
        EXPECT_EQ(traffic[first + 1].opcode, 0x9207);
        QList<QDateTime> reads;
        qsizetype next = first + 2;
        for (; next < traffic.size() && traffic[next].opcode == 0x9209; ++next)
            reads << traffic[next].at;
        ASSERT_LT(next, traffic.size());
        EXPECT_EQ(traffic[next].opcode, 0x9207) << "the release follows the reads";
        ASSERT_FALSE(reads.isEmpty());
        // The controls follow kFullCycle, so index 1 is the full press and index 3, used below,
        // the half release.
        const qint64 hold = controls[1].at.msecsTo(reads.last());
        EXPECT_GE(hold, c.minimumHoldMs);
        EXPECT_LE(hold, c.maximumHoldMs);
        // The read before the last must come too early to end the hold, which proves the capture
        // stopped at the first read that could. With a minimum of 0 no earlier read can pass, so
        // manual focus is held to a single read.
        if (reads.size() > 1) {
            EXPECT_LT(controls[1].at.msecsTo(reads[reads.size() - 2]), c.minimumHoldMs);
        }
        for (qsizetype i = 1; i < reads.size(); ++i)
            EXPECT_EQ(reads[i - 1].msecsTo(reads[i]), 50);

        // Half a second after the release a poll fetches the new shot.
        const QDateTime released = controls[3].at;
        // The latest release comes about 1049 ms after the trigger and its poll at about 1549;
        // both runs together reach 1800 ms.
        rig.run(600ms);
        ASSERT_EQ(rig.saved.size(), 1);
        EXPECT_TRUE(rig.saved.first().endsWith("/DSC00001.JPG"));
        const QList<SimulatedSonyCamera::Exchange> fetched = rig.sony->traffic(0x1008);
        ASSERT_FALSE(fetched.isEmpty());
        EXPECT_EQ(released.msecsTo(fetched.first().at), 500);
    }
}

TEST(SonyCapture, EachRefusalEndsTheCaptureWithItsText)
{
    struct Case {
        SimulatedSonyCamera::Scripted refusal;
        QString text;
        QList<Press> presses;
    };
    // What was pressed is let go whatever fails: a refused half press leaves nothing to release, a
    // refused full press only the half press, and a failed read both. A refused full release
    // doesn't keep the half release from being sent.
    const Case cases[] = {
        {{0x9207, 0xD2C1u, quint16(2), 0x2019}, "Sony half-press -> 0x2019", {{0xD2C1, 2}}},
        {{0x9207, 0xD2C2u, quint16(2), 0x2019}, "Sony full-press -> 0x2019", {{0xD2C1, 2}, {0xD2C2, 2}, {0xD2C1, 1}}},
        {{0x9209, std::nullopt, std::nullopt, 0x2002}, "Sony property read -> 0x2002", kFullCycle},
        {{0x9207, 0xD2C2u, quint16(1), 0x2002}, "Sony full release -> 0x2002", kFullCycle},
        {{0x9207, 0xD2C1u, quint16(1), 0x2002}, "Sony half release -> 0x2002", kFullCycle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SonyRig rig(model("ILCE-6400"));
        rig.sony->setFocusAfter(std::nullopt);
        rig.start();
        // Scripted after start(), so that the handshake and its property reads can't use up the
        // refusal.
        rig.sony->answerNext(c.refusal);
        Answer answer;
        rig.tether->trigger(into(answer));
        rig.run(1500ms);

        ASSERT_TRUE(answer.came);
        EXPECT_EQ(answer.error, ErrorText(c.text));
        EXPECT_EQ(presses(rig), c.presses);
        EXPECT_TRUE(rig.logged("Remote capture failed: " + c.text)) << rig.logText().toStdString();
        EXPECT_FALSE(rig.tether->shutter().running());
    }
}

TEST(SonyCapture, DeviceInfoDecidesWhetherTheCameraCanShoot)
{
    // Without SDIO ControlDevice in its operations: refused, nothing pressed.
    SimulatedPersonality personality = simulatedPersonality(SimulatedMaker::sony);
    personality.operations.removeAll(0x9207);
    SonyRig without(personality);
    without.start();
    EXPECT_TRUE(without.logged("Sony ILCE-7M3: no SDIO ControlDevice, no remote capture"));
    EXPECT_EQ(without.tether->shutter().supported(), false);
    Answer refused;
    without.tether->trigger(into(refused));
    // The refusal arrives within trigger(), without a step of the clock.
    EXPECT_EQ(refused.error, ErrorText("Remote capture is not supported by this camera"));
    without.run(1s);
    EXPECT_TRUE(without.controls().isEmpty());

    // A GetDeviceInfo that fails: capture is assumed to work, and with no model nothing waits.
    SonyRig failing;
    // The handler has to be in place before start(), which is when the tether asks for the device
    // info.
    failing.sony->usb()->setHandler(
        0x1001, [](const SimulatedUsbCamera::Command &) { return SimulatedUsbCamera::Reply{0x2002}; });
    failing.start();
    EXPECT_TRUE(failing.logged("Sony GetDeviceInfo -> 0x2002; assuming remote capture works"))
        << failing.logText().toStdString();
    EXPECT_EQ(failing.tether->shutter().supported(), true);
    EXPECT_EQ(failing.tether->model(), "");
    Answer taken;
    failing.tether->trigger(into(taken));
    // settle() doesn't move the clock on, so a press seen here was sent with no wait at all.
    failing.settle();
    EXPECT_FALSE(failing.controls().isEmpty());
    failing.run(1500ms);
    EXPECT_TRUE(taken.came);
    EXPECT_EQ(taken.error, std::nullopt);
}

TEST(SonyCapture, StoppingAnswersTheCaptureAndEndsTheWork)
{
    SonyRig rig(model("ILCE-6400"));
    // Without focus the capture holds the buttons for a full second, so stopping at 300 ms lands
    // in the middle of the wait.
    rig.sony->setFocusAfter(std::nullopt);
    rig.start();
    Answer answer;
    rig.tether->trigger(into(answer));
    rig.run(300ms); // waiting for focus
    ASSERT_FALSE(answer.came);

    rig.tether->stop();
    // stop() answers the pending capture itself; the clock isn't advanced in between.
    EXPECT_TRUE(answer.came);
    EXPECT_EQ(answer.error, ErrorText("The camera disconnected"));
    const qsizetype traffic = rig.sony->traffic().size();
    // Three seconds would cover the focus limit and many polls, had a timer survived the stop.
    rig.run(3s);
    EXPECT_LE(rig.sony->traffic().size(), traffic + 1) << "at most the command already sent";

    Answer later;
    rig.tether->trigger(into(later));
    EXPECT_EQ(later.error, ErrorText("The camera disconnected"));
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error.
    std::optional<ErrorText> liveView;
    rig.tether->liveView().start([&](ErrorText error) { liveView = error; });
    EXPECT_EQ(liveView, std::optional<ErrorText>(QString("The camera disconnected")));
}
