#pragma once

#include <QDateTime>
#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace lumivare {

using Milliseconds = std::chrono::milliseconds;

// A running timer; destroying it (or calling stop) cancels it.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The one source of time for every service: the product uses the system clock, tests a
// ManualClock that they advance, so no test sleeps through a timed behaviour.
// All callbacks and resumed sleeps run on the thread that owns the clock (the UI thread).
class Clock {
public:
    virtual ~Clock() = default;

    // The current instant, in UTC.
    virtual QDateTime now() const = 0;

    // Runs the callback once after the delay.
    virtual std::unique_ptr<Timer> singleShot(Milliseconds delay, std::function<void()> callback) = 0;

    // Runs the callback every interval until the timer is stopped or destroyed.
    virtual std::unique_ptr<Timer> periodic(Milliseconds interval, std::function<void()> callback) = 0;

    // Suspends the awaiting coroutine for the delay.
    QCoro::Task<> sleep(Milliseconds delay);

    // The process-wide system clock.
    static Clock &system();

protected:
    // Resumes the handle after the delay; used by sleep.
    virtual void resumeAfter(Milliseconds delay, std::coroutine_handle<> handle) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<Timer> singleShot(Milliseconds delay, std::function<void()> callback) override;
    std::unique_ptr<Timer> periodic(Milliseconds interval, std::function<void()> callback) override;

protected:
    void resumeAfter(Milliseconds delay, std::coroutine_handle<> handle) override;
};

} // namespace lumivare
