/*
 * Checks the parts a tether is built on: the control that admits one capture at a time, the stop
 * shared by tethers, and the queue that runs blocks later. Answers are collected in lists, so a
 * completion called twice or not at all shows as a wrong list. The tether test puts a capture and
 * a live view under way together, then stops both and counts the calls that reach the source. The
 * queue tests advance a manual clock, so due times are exact and no real time is spent waiting.
 */
#include "host/camera/camera_tether.h"
#include "host/camera/capture_control.h"
#include "host/camera/main_queue.h"

#include "base/manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumivare;
using namespace lumivare::host;
using namespace std::chrono_literals;

namespace {

// Records what each completion was told.
struct Answers {
    // An empty optional is success and a text is the reason for a failure. The length of the list
    // is the number of answers given.
    QList<ErrorText> received;
    ErrorCompletion completion()
    {
        // The returned function writes through this, so the object must stay in place until the
        // last answer has come.
        return [this](ErrorText text) { received.append(text); };
    }
};

class CaptureControlTest : public ::testing::Test {
protected:
    QStringList logLines;
    CaptureControl control{[this](const QString &line) { logLines << line; }};
};

} // namespace

TEST_F(CaptureControlTest, RefusalsComeInOrderAndAtOnce)
{
    struct Case {
        std::optional<bool> supported;
        bool running;
        bool cancelled;
        QString refusal;
    };
    // The rows before the last meet more than one ground for refusal, and the text shows which one
    // wins: a disconnect comes before support, unknown or missing support comes before a running
    // capture.
    const Case cases[] = {
        {true, true, true, "The camera disconnected"},
        {std::nullopt, false, true, "The camera disconnected"},
        {std::nullopt, true, false, "The camera is not ready yet"},
        {false, true, false, "Remote capture is not supported by this camera"},
        {true, true, false, "The camera is busy taking a photo"},
    };
    for (const Case &c : cases) {
        CaptureControl capture([](const QString &) {});
        // Support is granted first so that the first capture can begin at all; the value of the
        // row is set while that capture runs.
        capture.setSupported(true);
        Answers first;
        if (c.running) {
            ASSERT_TRUE(capture.begin(first.completion()));
        }
        capture.setSupported(c.supported);
        if (c.cancelled) {
            capture.cancel();
            // The cancel has answered the running capture. That answer is dropped here so that the
            // last check of the loop holds for rows with and without a cancel.
            first.received.clear();
        }
        Answers second;
        EXPECT_FALSE(capture.begin(second.completion()));
        // The refused begin both returns false and answers its own completion before it returns,
        // exactly once.
        EXPECT_EQ(second.received, QList<ErrorText>{c.refusal});
        EXPECT_TRUE(first.received.isEmpty()) << "the capture under way still waits";
    }
}

TEST_F(CaptureControlTest, FinishEndsTheCaptureOnceWithItsLogLine)
{
    control.setSupported(true);
    Answers shot;
    ASSERT_TRUE(control.begin(shot.completion()));
    EXPECT_TRUE(control.running());
    control.finish(std::nullopt);
    // No capture is under way any more, so this result reaches no completion and adds no line to
    // the log.
    control.finish(QString("late"));
    EXPECT_EQ(shot.received, QList<ErrorText>{std::nullopt});

    Answers failed;
    ASSERT_TRUE(control.begin(failed.completion()));
    control.finish(QString("PTP 0x2019"));
    EXPECT_EQ(failed.received, QList<ErrorText>{QString("PTP 0x2019")});
    EXPECT_FALSE(control.running());
    EXPECT_EQ(logLines, (QStringList{"Remote capture…", "Remote capture: shutter released", "Remote capture…",
                                     "Remote capture failed: PTP 0x2019"}));
}

TEST_F(CaptureControlTest, SupportChangesAreNotifiedOnlyWhenTheValueChanges)
{
    int notices = 0;
    control.setOnSupportChanged([&] { ++notices; });
    // A new control starts with unknown support, so setting it to unknown is no change.
    control.setSupported(std::nullopt);
    EXPECT_EQ(notices, 0);
    control.setSupported(false);
    EXPECT_EQ(notices, 1);
    control.setSupported(false);
    EXPECT_EQ(notices, 1);
    control.setSupported(true);
    control.setSupported(std::nullopt);
    // One notice came from false, one from true and one from the return to unknown.
    EXPECT_EQ(notices, 3);
}

namespace {

// Answers begin and end inside the call but leaves picture requests open, so a started loop sends
// nothing more by itself and the count of calls stands still.
class NullSource final : public LiveViewSource {
public:
    int calls = 0;
    void begin(ErrorCompletion completion) override
    {
        ++calls;
        completion(std::nullopt);
    }
    void frame(std::function<void(LiveViewFrame)>) override { ++calls; }
    void end(std::function<void()> completion) override
    {
        ++calls;
        completion();
    }
};

// The smallest tether: its capture succeeds when the test says so.
class TestTether final : public CameraTether {
public:
    explicit TestTether(Clock &clock) : loop_(source, nullptr, clock), capture_(nullptr) {}
    void start() override {}
    void stop() override { stopSharedPieces(); }
    void ptpEvent(const QByteArray &) override {}
    LiveViewLoop &liveView() override { return loop_; }
    CaptureControl &shutter() override { return capture_; }
    void trigger(ErrorCompletion completion) override { capture_.begin(std::move(completion)); }

    // Must stay declared above loop_, which is constructed with it.
    std::shared_ptr<NullSource> source = std::make_shared<NullSource>();

private:
    LiveViewLoop loop_;
    CaptureControl capture_;
};

} // namespace

TEST(CameraTether, StopAnswersTheCaptureUnderWayAndRefusesEverythingAfter)
{
    ManualClock clock;
    TestTether tether(clock);
    tether.shutter().setSupported(true);
    tether.liveView().setSupported(true);
    Answers live;
    tether.liveView().start(live.completion());
    ASSERT_TRUE(tether.liveView().active());
    Answers shot;
    tether.trigger(shot.completion());
    // Taken once live view and the capture are both under way, so a difference afterwards could
    // only come from the stop.
    const int sourceCalls = tether.source->calls;

    tether.stop();
    EXPECT_EQ(shot.received, QList<ErrorText>{QString("The camera disconnected")});
    EXPECT_FALSE(tether.liveView().active());
    EXPECT_EQ(tether.source->calls, sourceCalls) << "no camera traffic after the camera is gone";

    Answers later;
    tether.trigger(later.completion());
    tether.liveView().start(later.completion());
    // The same list takes both refusals: the capture's first, then live view's.
    EXPECT_EQ(later.received,
              (QList<ErrorText>{QString("The camera disconnected"), QString("The camera disconnected")}));
}

TEST(MainQueue, RunsBlocksLaterInDueOrderNeverInsideTheCall)
{
    ManualClock clock;
    MainQueue queue(clock);
    QStringList ran;
    // Delays are in seconds, so this block is due at 250 ms. Negative and NaN delays count as 0
    // and keep the order in which they were queued.
    queue.after(0.25, [&] { ran << "quarter"; });
    queue.after(-1, [&] { ran << "negative"; });
    queue.after(std::numeric_limits<double>::quiet_NaN(), [&] { ran << "nan"; });
    // 5.1 ms is rounded up to 6 ms: the block must still wait at 5 ms and run at 6 ms.
    queue.after(0.0051, [&] { ran << "just over 5 ms"; });
    EXPECT_TRUE(ran.isEmpty());
    clock.advance(0ms);
    EXPECT_EQ(ran, (QStringList{"negative", "nan"}));
    clock.advance(5ms);
    EXPECT_EQ(ran.size(), 2) << "a delay is never cut short";
    clock.advance(1ms);
    // 0 + 5 + 1 + 244 = 250 ms, the exact due time of the first block.
    clock.advance(244ms);
    EXPECT_EQ(ran, (QStringList{"negative", "nan", "just over 5 ms", "quarter"}));
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(MainQueue, BlocksOfADestroyedQueueNeverRunAndABlockMayQueueTheNext)
{
    ManualClock clock;
    int ran = 0;
    {
        MainQueue queue(clock);
        queue.after(1, [&] { ++ran; });
    }
    // The block was due at 1 s, well inside this step, but its queue is already gone.
    clock.advance(2s);
    EXPECT_EQ(ran, 0);

    MainQueue queue(clock);
    // The function refers to itself by reference and must outlive its last run. It queues itself
    // while ran is below 100, so the runs end at 100 × 0.1 = 10 s, and a single advance also has
    // to run blocks queued during it.
    std::function<void()> again = [&] {
        if (++ran < 100)
            queue.after(0.1, again);
    };
    queue.after(0.1, again);
    clock.advance(20s);
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(clock.pendingCount(), 0);
}
