#pragma once

#include "base/clock.h"
#include "camera/pending_answer.h"

#include <QCoro/QCoroTask>

#include <list>
#include <memory>

namespace lumivare::wifi {

// Waits on the clock that one owner can cut short all at once (when it stops), so that no
// coroutine of a stopped tether sits out a timer. The pending waits keep their own state, so a
// wait may end after the owner is gone.
class Pauses {
public:
    explicit Pauses(Clock &clock) : clock_(clock) {}
    ~Pauses() { cancelAll(); }
    Pauses(const Pauses &) = delete;
    Pauses &operator=(const Pauses &) = delete;

    // Suspends for the delay; true when it ran out, false when cancelAll ended it first.
    QCoro::Task<bool> pause(Milliseconds delay);
    // Ends every pending wait now (their coroutines resume from the event loop).
    void cancelAll();

private:
    using Waiting = std::list<PendingAnswer<bool>>;
    Clock &clock_;
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
};

} // namespace lumivare::wifi
