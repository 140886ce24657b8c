#pragma once
// One-off background tasks: the work runs on a thread started for this one call and ended when
// it returns, so it shares no per-thread state (such as the look-table cache) with anything
// else. The awaiting coroutine resumes on its own thread with the work's value; an exception of
// the work is thrown again there. The work must own (copy) everything it touches.

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace lumivare {

// The thread of one task and the completion it gives the awaiting thread.
class OneOffThread : public QObject {
    Q_OBJECT

public:
    // Starts the body at once.
    explicit OneOffThread(std::function<void()> body);
    // Waits for the thread, which has ended or is about to once done() has completed.
    ~OneOffThread() override;

    // Completes on the creating thread after the body has returned.
    QFuture<void> done() const { return done_.future(); }

private:
    Q_INVOKABLE void bodyReturned();

    QPromise<void> done_;
    std::unique_ptr<QThread> thread_;
};

template <typename Work>
QCoro::Task<std::invoke_result_t<Work &>> runOneOff(Work work)
{
    using Value = std::invoke_result_t<Work &>;
    // Handed over under the lock, which every thread checker can follow.
    struct Outcome {
        std::mutex mutex;
        std::optional<Value> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    OneOffThread thread([outcome, work = std::move(work)]() mutable {
        std::optional<Value> value;
        std::exception_ptr error;
        try {
            value.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(outcome->mutex);
        outcome->value = std::move(value);
        outcome->error = std::move(error);
    });
    QFuture<void> done = thread.done();
    co_await done;

    std::optional<Value> value;
    std::exception_ptr error;
    {
        const std::lock_guard lock(outcome->mutex);
        value = std::move(outcome->value);
        error = std::move(outcome->error);
    }
    if (error)
        std::rethrow_exception(error);
    co_return std::move(*value);
}

} // namespace lumivare
