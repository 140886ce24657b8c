/*
 * Pins down timers and coroutine sleeps on the manual clock, where time passes only through
 * advance(), then runs the same sleeping coroutine on the system clock and the real event loop.
 * Timers come back as owning handles, so their lifetime is part of the behaviour: a destroyed
 * timer no longer fires. The coroutine records its progress in a list between sleeps, and await()
 * delivers its result or its exception.
 */
#include "base/manual_clock.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumivare;
using namespace std::chrono_literals;

TEST(ManualClock, RunsTimersInDueOrderOnlyWhenAdvanced)
{
    ManualClock clock;
    QStringList fired;
    // Created out of due order on purpose, so creation order alone cannot explain the result.
    auto late = clock.singleShot(300ms, [&] { fired << "late"; });
    auto early = clock.singleShot(100ms, [&] { fired << "early"; });
    auto tie = clock.singleShot(100ms, [&] { fired << "tie"; });

    clock.advance(99ms);
    EXPECT_TRUE(fired.empty());
    clock.advance(1ms);
    // Timers due at the same moment run in the order they were created.
    EXPECT_EQ(fired, (QStringList{"early", "tie"}));
    EXPECT_FALSE(early->isActive());
    EXPECT_TRUE(late->isActive());
    clock.advance(500ms);
    EXPECT_EQ(fired.size(), 3u);
}

TEST(ManualClock, NowFollowsTheTimerBeingRun)
{
    ManualClock clock;
    const QDateTime start = clock.now();
    qint64 seenAt = -1;
    auto timer = clock.singleShot(250ms, [&] { seenAt = start.msecsTo(clock.now()); });
    clock.advance(1000ms);
    // Inside the callback the clock shows the timer's due time, not the 1000 ms that advance() is
    // heading for.
    EXPECT_EQ(seenAt, 250);
    EXPECT_EQ(start.msecsTo(clock.now()), 1000);
}

TEST(ManualClock, PeriodicTimerRepeatsUntilStoppedOrDestroyed)
{
    ManualClock clock;
    int ticks = 0;
    auto timer = clock.periodic(250ms, [&] { ++ticks; });
    clock.advance(1000ms);
    // Due at 250, 500, 750 and 1000: a tick that falls exactly on the end of the advance still
    // runs.
    EXPECT_EQ(ticks, 4);
    timer->stop();
    clock.advance(1000ms);
    EXPECT_EQ(ticks, 4);

    int other = 0;
    {
        auto scoped = clock.periodic(100ms, [&] { ++other; });
        clock.advance(250ms);
    }
    clock.advance(1000ms);
    // Ticks at 100 and 200; the one due at 300 was cancelled when the handle left its scope.
    EXPECT_EQ(other, 2);
    // `timer` still exists here, but once stopped it does not count as pending.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ManualClock, ATimerMayStopItselfAndSetNewOnes)
{
    ManualClock clock;
    std::unique_ptr<Timer> self;
    std::unique_ptr<Timer> next;
    int nextRuns = 0;
    self = clock.periodic(100ms, [&] {
        // Destroys the timer whose callback is running. The clock has to keep that callback alive
        // until it returns, since the next line still uses its captures.
        self.reset();
        next = clock.singleShot(50ms, [&] { ++nextRuns; });
    });
    clock.advance(200ms);
    // The new timer is due at 100 + 50 = 150, within the same advance to 200.
    EXPECT_EQ(nextRuns, 1);
}

namespace {
// Holds references across its suspensions, so clock and list must outlive the task.
QCoro::Task<int> sleepThenAnswer(Clock &clock, std::vector<int> &steps, Milliseconds first = 1500ms,
                                 Milliseconds second = 500ms)
{
    steps.push_back(1);
    co_await clock.sleep(first);
    steps.push_back(2);
    co_await clock.sleep(second);
    steps.push_back(3);
    co_return 42;
}
} // namespace

TEST(ManualClock, SleepResumesOnlyWhenTimeHasPassed)
{
    ManualClock clock;
    std::vector<int> steps;
    auto task = sleepThenAnswer(clock, steps);
    // The body runs up to its first sleep as soon as it is called.
    EXPECT_EQ(steps, std::vector<int>{1});
    clock.advance(1499ms);
    EXPECT_EQ(steps, std::vector<int>{1});
    clock.advance(1ms);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    clock.advance(500ms);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(lumivare::testing::await(std::move(task)), 42);
}

TEST(SystemClock, SleepAndSingleShotRunOnTheEventLoop)
{
    Clock &clock = Clock::system();
    bool fired = false;
    auto timer = clock.singleShot(5ms, [&] { fired = true; });
    EXPECT_TRUE(lumivare::testing::processEventsUntil([&] { return fired; }));
    std::vector<int> steps;
    EXPECT_EQ(lumivare::testing::await(sleepThenAnswer(clock, steps, 5ms, 5ms)), 42);
}

namespace {
QCoro::Task<int> failAfterSleep(Clock &clock)
{
    // Sleeping first makes the exception arise after a suspension, once the caller already has its
    // task.
    co_await clock.sleep(1ms);
    throw std::runtime_error("late failure");
}
} // namespace

TEST(TestSupport, AwaitRethrowsTheTasksException)
{
    EXPECT_THROW(lumivare::testing::await(failAfterSleep(Clock::system())), std::runtime_error);
}
