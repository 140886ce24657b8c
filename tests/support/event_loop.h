#pragma once

#include "base/manual_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lumivare::testing {

// Processes events until the condition holds or the time is up; true when it holds.
inline bool processEventsUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Processes events until the condition holds, moving the manual clock on by a step at each turn
// after a short real pause; true when it holds. Real peers on loopback (the fake backend) answer
// in real time while the time limits for their answers run on the manual clock: the pause (a
// twentieth of the step: 750 ms of real time for a 15 s limit) keeps the clock from overtaking
// them however loaded the machine is.
inline bool advanceUntil(ManualClock &clock, const std::function<bool()> &condition,
                         std::chrono::milliseconds step = std::chrono::milliseconds(100), int timeoutMs = 60000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop pause;
        QTimer::singleShot(static_cast<int>(step.count() / 20), &pause, &QEventLoop::quit);
        pause.exec();
        clock.advance(step);
    }
    return true;
}

// Lets every event queued so far (and those they queue) be delivered.
inline void drainEvents(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace detail {

template <typename T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

inline QCoro::Task<> settleVoid(QCoro::Task<> task, std::shared_ptr<Outcome<bool>> outcome)
{
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

inline void runUntilDone(const bool &done)
{
    QEventLoop loop;
    while (!done)
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

} // namespace detail

// Runs a task to its end on the current thread's event loop and returns its value; an exception
// of the task is rethrown here.
template <typename T>
T await(QCoro::Task<T> &&task)
{
    auto outcome = std::make_shared<detail::Outcome<T>>();
    auto runner = detail::settle<T>(std::move(task), outcome);
    detail::runUntilDone(outcome->done);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(*outcome->value);
}

inline void await(QCoro::Task<> &&task)
{
    auto outcome = std::make_shared<detail::Outcome<bool>>();
    auto runner = detail::settleVoid(std::move(task), outcome);
    detail::runUntilDone(outcome->done);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

} // namespace lumivare::testing
