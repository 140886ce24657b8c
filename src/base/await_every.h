#pragma once
// Waiting for tasks that already run side by side.

#include <QCoro/QCoroTask>

#include <exception>

namespace lumivare {

// Awaits every task of the range to its end, then throws the first failure among them, if any:
// no task is left running when one fails. The range must outlive the wait.
template <typename Tasks>
QCoro::Task<> awaitEvery(Tasks &tasks)
{
    std::exception_ptr failure;
    for (QCoro::Task<> &task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace lumivare
