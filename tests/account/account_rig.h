#pragma once
// The backend client wired to the fake studio backend, with the helpers that let a test move time
// only once the client has taken in every answer.

#include "studio_rig/studio_rig.h"

#include <exception>
#include <memory>
#include <optional>

namespace lumivare::testing {

// A task started now and left to run while the test drives the clock and the backend.
template <typename T>
class Started {
public:
    explicit Started(QCoro::Task<T> &&task) : state_(std::make_shared<State>()), runner_(run(std::move(task), state_))
    {
    }
    bool done() const { return state_->done; }
    T result() const
    {
        if (state_->error)
            std::rethrow_exception(state_->error);
        return *state_->value;
    }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };
    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            T value = co_await task;
            state->value.emplace(std::move(value));
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> state_;
    QCoro::Task<> runner_;
};

class AccountRig : public StudioRig {
protected:
    AccountRig()
    {
        await(settings->load());
        orders = std::make_unique<OnlineOrders>(*settings, clock, OnlineOrders::MachineIdSource(), &network);
    }

    // Gives the kiosk a key that the backend accepts.
    QString signInByHand()
    {
        const QString key = backend.addKioskKey();
        settings->update({.kioskKey = key});
        return key;
    }

    // Waits until every request sent has its answer and the code that awaited it has gone on.
    void settle()
    {
        until([this] { return network.sent() == network.finished(); });
        drainEvents();
    }

    void advance(Milliseconds by)
    {
        clock.advance(by);
        settle();
    }
};

} // namespace lumivare::testing
