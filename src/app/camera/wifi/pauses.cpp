/*
 * Each wait is a list entry completed by its own clock timer or by cancelAll, whichever comes
 * first.
 */
#include "camera/wifi/pauses.h"

namespace lumivare::wifi {

QCoro::Task<bool> Pauses::pause(Milliseconds delay)
{
    // The coroutine holds its own share of the list, so erasing the entry stays valid after the
    // Pauses object is gone.
    std::shared_ptr<Waiting> waiting = waiting_;
    PendingAnswer<bool> answer;
    const auto entry = waiting->insert(waiting->end(), answer);
    std::unique_ptr<Timer> timer = clock_.singleShot(delay, [answer]() mutable { answer.complete(true); });
    const bool elapsed = co_await answer;
    timer.reset();
    waiting->erase(entry);
    co_return elapsed;
}

void Pauses::cancelAll()
{
    for (PendingAnswer<bool> &answer : *waiting_)
        answer.complete(false);
}

} // namespace lumivare::wifi
