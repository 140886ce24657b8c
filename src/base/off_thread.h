#pragma once

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace lumivare {

// Runs the work on a thread pool (Qt's global one when none is given) and resumes the awaiting
// coroutine on its own thread with the work's value; an exception of the work is thrown again
// there, as it was. The work must own (copy) everything it touches.
// The caller always resumes from the event loop, never inside this call, even when the work is
// done before the caller gets to wait: what the caller does right after starting the work
// happens before it sees the result.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work &>> runOffThread(Work work, QThreadPool *pool = nullptr)
{
    using Value = std::invoke_result_t<Work &>;
    struct Outcome {
        std::optional<Value> value;
        std::exception_ptr error;
    };
    auto run = [work = std::move(work)]() mutable {
        Outcome result;
        try {
            result.value.emplace(work());
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    };
    QFuture<Outcome> running = pool ? QtConcurrent::run(pool, std::move(run)) : QtConcurrent::run(std::move(run));
    QFutureWatcher<Outcome> watcher;
    watcher.setFuture(running); // its finished signal is posted, so it cannot come before the wait
    co_await qCoro(&watcher, &QFutureWatcher<Outcome>::finished);
    Outcome outcome = running.result();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace lumivare
