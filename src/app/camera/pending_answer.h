#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>

namespace lumivare {

// A value that arrives later, awaited by one coroutine. The first complete wins, later ones do
// nothing. The waiting coroutine is resumed from the event loop, never inside complete, so the
// code that completes it finishes first.
template <typename T>
class PendingAnswer {
public:
    bool isDone() const { return state_->value.has_value(); }

    void complete(T value)
    {
        if (state_->value)
            return;
        state_->value = std::move(value);
        if (std::coroutine_handle<> waiting = std::exchange(state_->waiting, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiting) noexcept { state->waiting = waiting; }
            T await_resume() const { return *state->value; }
        };
        return Awaiter{state_};
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiting;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace lumivare
