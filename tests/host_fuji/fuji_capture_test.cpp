// Remote capture on the Fujifilm tether: priority mode around the shot, focus, shutter and the
// wait for the camera's change report.
#include "fuji_fixture.h"

#include "host/camera/fuji/fuji_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include <cctype>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Lists the handles of all storages, with no filter on format or parent.
const Sent kListing{ptp::GetObjectHandles, {0xFFFFFFFF, 0, 0}, {}};
const Sent kReadPriority{ptp::GetDevicePropValue, {0xD207}, {}};
const Sent kReadAF{ptp::GetDevicePropValue, {0xD209}, {}};
const Sent kReadChanges{ptp::GetDevicePropValue, {0xD212}, {}};
const Sent kInitiate{ptp::InitiateCapture, {0, 0}, {}};

// The value travels as two little-endian bytes, so 2 is sent as 02 00. Because the data is given,
// writes of different values to one property compare as different and collapsed() keeps them
// apart.
Sent setProp(quint16 property, quint16 value)
{
    return {ptp::SetDevicePropValue, {property}, ptp::le16Bytes(value)};
}

// These three writes share one property, and in the expected traffic an InitiateCapture follows
// each of them.
const Sent kFocus = setProp(0xD208, 0x0200);
const Sent kShoot = setProp(0xD208, 0x0304);
const Sent kFocusFailed = setProp(0xD208, 0x0004);
const Sent kComputerPriority = setProp(0xD207, 2);

} // namespace

// One row of the table: how the simulated camera behaves, then what the trigger must answer, send
// and log. Times are measured on the simulated clock.
struct CaptureCase {
    const char *name;
    bool priorityMode;
    // Value of property 0xD207 before the tether starts. With priority mode present, 1 is expected
    // to be written back after the shot, while 2 needs no restoring.
    quint16 prior;
    // AF statuses the camera answers one after the other, the last one repeating: 1 keeps the
    // tether polling, 2 lets the shot go, 3 ends the capture with an error.
    QList<quint16> focus;
    bool reportsShot;
    bool liveView;
    ErrorText error;
    QList<Sent> traffic; // from the trigger to its answer, runs of one command collapsed
    qint64 minimumMs;
    QStringList lines;
};

// GoogleTest calls this to print a parameter, so a failing row shows its name instead of its raw
// bytes.
void PrintTo(const CaptureCase &c, std::ostream *os)
{
    *os << c.name;
}

class FujiCaptureTest : public FujiFixture, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(FujiCaptureTest, TriggerShootsAndTheNextTickLists)
{
    const CaptureCase &c = GetParam();
    connect({.priorityMode = c.priorityMode});
    fuji->setPriorityMode(c.prior);
    fuji->setFocusScript(c.focus);
    fuji->setReportsShots(c.reportsShot);
    startTether();
    ASSERT_EQ(tether->shutter().supported(), true);

    QList<Sent> expected = c.traffic;
    if (c.liveView) {
        std::optional<ErrorText> started;
        tether->liveView().start([&](ErrorText error) { started = error; });
        run(200ms);
        ASSERT_EQ(started, std::optional<ErrorText>(ErrorText()));
        // The transaction is read while the capture is still open, because the
        // TerminateOpenCapture expected after the trigger must name it.
        ASSERT_TRUE(fuji->openCaptureTransaction());
        // Live view ends first (the camera's priority mode is 2 by now, so nothing is restored).
        expected.prepend({ptp::TerminateOpenCapture, {*fuji->openCaptureTransaction()}, {}});
    }

    // Set after live view has started, so its own opening commands stay out of the compared
    // traffic.
    mark();
    const QDateTime triggered = clock.now();
    std::optional<ErrorText> answer;
    QDateTime answered;
    QList<Sent> capture;
    tether->trigger([&](ErrorText error) {
        answer = error;
        answered = clock.now();
        // The traffic is copied at the moment of the answer. What comes later, such as the resumed
        // live view and the listing, is checked separately below.
        capture = traffic();
    });
    // Longer than the slowest row, which answers after 35 s, so the ticks that follow the answer
    // also run.
    run(40s);

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.error);
    EXPECT_EQ(collapsed(capture), expected);
    const qint64 took = triggered.msecsTo(answered);
    EXPECT_GE(took, c.minimumMs);
    // The upper bound catches a wait that is too long: the row of 15000 ms must answer before
    // 15100 ms.
    EXPECT_LT(took, c.minimumMs + 100);
    EXPECT_TRUE(inOrder(logSinceMark(), c.lines));
    EXPECT_FALSE(tether->shutter().running());

    // Works because traffic() only grows until the next mark(): the commands up to the answer are
    // its first capture.size() entries.
    const QList<Sent> after = traffic().mid(capture.size());
    if (c.liveView) {
        ASSERT_GE(after.size(), 2);
        // Resuming repeats the whole start of live view, so the priority write comes again before
        // the new open capture.
        EXPECT_EQ(after.mid(0, 2), (QList<Sent>{kComputerPriority, {ptp::InitiateOpenCapture, {0, 0}, {}}}));
        EXPECT_TRUE(tether->liveView().active());
        EXPECT_FALSE(tether->liveView().suspended());
        EXPECT_TRUE(logSinceMark().contains("Live view resumed"));
    }
    if (!c.error) {
        // The next tick lists the objects whatever the change list says, and the shot comes down.
        ASSERT_FALSE(after.isEmpty());
        EXPECT_TRUE(after.contains(kListing));
        ASSERT_EQ(fuji->remoteShots().size(), 1);
        EXPECT_EQ(savedNames(), QStringList{"DSCF0001.JPG"});
        // A shot taken by remote capture is removed from the camera once it has been saved.
        EXPECT_EQ(fuji->deleted(), fuji->remoteShots());
    } else {
        EXPECT_TRUE(fuji->remoteShots().isEmpty());
    }
}

// The focus script {1, 3} shows how the times arise: the status is read as 1 at 0 ms and as 3 at
// 20 ms, so the answer comes after 20 ms, and the two reads collapse into a single kReadAF. Rows
// whose first status is 2 and whose shot is reported have a minimum of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FujiCaptureTest,
    ::testing::Values(
        CaptureCase{"without priority mode",
                    false,
                    1,
                    {2},
                    true,
                    false,
                    std::nullopt,
                    {kFocus, kInitiate, kReadAF, kShoot, kInitiate, kReadChanges},
                    0,
                    {"Remote capture…", "Remote capture: shutter released"}},
        CaptureCase{"priority mode set and restored",
                    true,
                    1,
                    {2},
                    true,
                    false,
                    std::nullopt,
                    {kReadPriority, kComputerPriority, kFocus, kInitiate, kReadAF, kShoot, kInitiate, kReadChanges,
                     setProp(0xD207, 1)},
                    0,
                    {"Remote capture: shutter released"}},
        CaptureCase{"a prior value of 2 is left alone",
                    true,
                    2,
                    {2},
                    true,
                    false,
                    std::nullopt,
                    {kReadPriority, kComputerPriority, kFocus, kInitiate, kReadAF, kShoot, kInitiate, kReadChanges},
                    0,
                    {"Remote capture: shutter released"}},
        CaptureCase{
            "focus fails with AF status 3",
            true,
            1,
            {1, 3},
            true,
            false,
            QString("Fujifilm could not focus"),
            {kReadPriority, kComputerPriority, kFocus, kInitiate, kReadAF, kFocusFailed, kInitiate, setProp(0xD207, 1)},
            20,
            {"Remote capture failed: Fujifilm could not focus"}},
        CaptureCase{"AF status stays 1: the shot goes after 15 s",
                    false,
                    1,
                    {1},
                    true,
                    false,
                    std::nullopt,
                    {kFocus, kInitiate, kReadAF, kShoot, kInitiate, kReadChanges},
                    15000,
                    {"Remote capture: shutter released"}},
        CaptureCase{"no change for 35 s: done all the same",
                    false,
                    1,
                    {2},
                    false,
                    false,
                    std::nullopt,
                    {kFocus, kInitiate, kReadAF, kShoot, kInitiate, kReadChanges},
                    35000,
                    {"Fujifilm: no change reported after the shot", "Remote capture: shutter released"}},
        CaptureCase{"live view is ended around the shot and resumed",
                    true,
                    1,
                    {2},
                    true,
                    true,
                    std::nullopt,
                    {kReadPriority, kComputerPriority, kFocus, kInitiate, kReadAF, kShoot, kInitiate, kReadChanges},
                    0,
                    {"Remote capture: shutter released", "Live view resumed"}}),
    [](const ::testing::TestParamInfo<CaptureCase> &param) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite. "without priority mode" becomes "without_priority_mode". The cast
        // matters because isalnum is undefined for negative char values.
        std::string name;
        for (const char *p = param.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

using FujiCaptureStopTest = FujiFixture;

TEST_F(FujiCaptureStopTest, FocusPollingStopsAt15Seconds)
{
    connect({.priorityMode = false});
    fuji->setFocusScript({1});
    startTether();
    mark();
    std::optional<ErrorText> answer;
    tether->trigger([&](ErrorText error) { answer = error; });
    // One second past the limit, so polling that did not stop would show: 16 s at one read per 20
    // ms would give 801 reads instead of 751.
    run(16s);
    ASSERT_TRUE(answer.has_value());
    // Read at 0, 20, ..., 15 000 ms after the focus command.
    EXPECT_EQ(countOf(traffic(), kReadAF), 751);
}

TEST_F(FujiCaptureStopTest, StopDuringACaptureAnswersDisconnectedAndSendsNothingMore)
{
    connect();
    fuji->setFocusScript({1});
    startTether();
    std::optional<ErrorText> answer;
    tether->trigger([&](ErrorText error) { answer = error; });
    // With the AF status held at 1 the capture is still polling for focus here, far from its limit
    // of 15 s.
    run(100ms);
    ASSERT_FALSE(answer.has_value());

    tether->stop();
    // The clock has not moved since stop(), so the pending trigger must have been answered within
    // that call.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, QString("The camera disconnected"));
    // Whatever stop() itself sends is left out. The 20 s that follow reach beyond the focus limit,
    // where a timer left running would send the shot.
    mark();
    run(20s);
    EXPECT_TRUE(traffic().isEmpty()) << "a stopped tether leaves the camera alone";

    std::optional<ErrorText> later;
    // No time passes before the check, so a stopped tether has to refuse the trigger before the
    // call returns.
    tether->trigger([&](ErrorText error) { later = error; });
    EXPECT_EQ(later, std::optional<ErrorText>(QString("The camera disconnected")));
    EXPECT_TRUE(tether->liveView().cancelled());
}
