#pragma once
// What the end-to-end benchmarks share: a folder for their files, the UI thread's event loop
// that the pool's answers need, the 24 MP test JPEG and the decode-encode floor measured on it.

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

namespace lumivare::bench {

using Clock = std::chrono::steady_clock;

QTemporaryDir &benchFolder();

// The UI thread's event loop, which the pool's answers need.
void ensureApplication();

// Runs the task on this thread's event loop until it ends; rethrows its failure.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
    auto settle = [&](QCoro::Task<T> inner) -> QCoro::Task<> {
        try {
            value.emplace(co_await inner);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto settling = settle(std::move(task));
    QEventLoop loop;
    while (!done)
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); // sleeps until an event
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

inline double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The 24 MP (6000 x 4000) JPEG generated once for the run.
const QString &photoPath();

// Seconds of one full decode of photoPath() and its export encode (TurboJPEG 4:4:4, quality
// 100), the fastest of three: the floor under an export.
double floorSeconds();

} // namespace lumivare::bench
