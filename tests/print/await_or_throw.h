#pragma once

#include "support/event_loop.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace lumivare::testing {

template <typename T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<TaskOutcome<T>> captureOutcome(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome;
    try {
        T value = co_await task;
        outcome.value.emplace(std::move(value));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Runs the task to its end and returns its value or throws its exception here (QCoro's waitFor
// never returns from a task that throws).
template <typename T>
T awaitOrThrow(QCoro::Task<T> &&task)
{
    TaskOutcome<T> outcome = await(captureOutcome(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

} // namespace lumivare::testing
