#include "ui/splash/start_task.h"

#include <QPromise>

#include <memory>

namespace lumivare::ui {

namespace {

QCoro::Task<> settle(StartRoutine routine, std::shared_ptr<QPromise<void>> promise)
{
    try {
        auto task = routine();
        co_await task;
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

} // namespace

QFuture<void> startInBackground(StartRoutine routine)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    settle(std::move(routine), promise); // runs on by itself; its frame ends with the routine
    return future;
}

} // namespace lumivare::ui
