#pragma once

#include "base/clock.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lumivare::host {

// A delay or a span of time that need not be whole milliseconds.
using Seconds = std::chrono::duration<double>;

// Delayed steps on the main thread, through the injected clock. Each owner of timed steps keeps
// one: destroying it cancels every block that has not run yet, so a block never runs after its
// owner is gone.
class MainQueue {
public:
    explicit MainQueue(Clock &clock = Clock::system());
    ~MainQueue();

    MainQueue(const MainQueue &) = delete;
    MainQueue &operator=(const MainQueue &) = delete;

    // Runs the block after the delay in seconds; a negative or not-a-number delay counts as 0.
    // The block always runs later, on the main thread, never inside this call.
    void after(double seconds, std::function<void()> block);
    void after(Seconds delay, std::function<void()> block) { after(delay.count(), std::move(block)); }

    // Blocks waiting to run.
    int pendingCount() const;

    Clock &clock() const { return clock_; }

private:
    void prune();

    Clock &clock_;
    quint64 nextId_ = 0;
    std::map<quint64, std::unique_ptr<Timer>> timers_;
    std::vector<quint64> running_; // blocks being run now; their timers are kept until they return
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A delay in seconds as whole milliseconds for the clock, rounded up (never early); 0 for a
// negative or not-a-number delay.
Milliseconds delayMilliseconds(double seconds);

} // namespace lumivare::host
