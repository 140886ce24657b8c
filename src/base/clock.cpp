/*
 * Builds the clock on Qt's event loop: the timers handed out wrap a QTimer, and a sleep parks its
 * coroutine by passing the handle to resumeAfter, the step a concrete clock supplies.
 */
#include "base/clock.h"

#include <QTimer>

namespace lumivare {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer(Milliseconds interval, bool repeat, std::function<void()> callback) : callback_(std::move(callback))
    {
        timer_.setSingleShot(!repeat);
        timer_.setTimerType(Qt::PreciseTimer);
        // The captured this lasts as long as the connection, since timer_ is a member and ends the
        // connection when it is destroyed.
        QObject::connect(&timer_, &QTimer::timeout, [this] { callback_(); });
        timer_.start(interval);
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> callback_;
};

struct SleepAwaiter {
    Clock *clock;
    Milliseconds delay;
    std::function<void(Milliseconds, std::coroutine_handle<>)> schedule;
    // Never ready, so even a zero delay suspends and resumes by way of the clock.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { schedule(delay, handle); }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> Clock::sleep(Milliseconds delay)
{
    // resumeAfter is protected; the lambda made here, inside a member, gives the awaiter access to
    // it.
    co_await SleepAwaiter{this, delay, [this](Milliseconds d, std::coroutine_handle<> h) { resumeAfter(d, h); }};
}

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

std::unique_ptr<Timer> SystemClock::singleShot(Milliseconds delay, std::function<void()> callback)
{
    return std::make_unique<QtTimer>(delay, false, std::move(callback));
}

std::unique_ptr<Timer> SystemClock::periodic(Milliseconds interval, std::function<void()> callback)
{
    return std::make_unique<QtTimer>(interval, true, std::move(callback));
}

void SystemClock::resumeAfter(Milliseconds delay, std::coroutine_handle<> handle)
{
    // No Timer is handed out, so nothing can cancel this shot: the suspended coroutine must still
    // exist when it fires.
    QTimer::singleShot(delay, Qt::PreciseTimer, [handle] { handle.resume(); });
}

} // namespace lumivare
