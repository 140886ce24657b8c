#include "host/camera/main_queue.h"

#include <algorithm>
#include <cmath>

namespace lumivare::host {

Milliseconds delayMilliseconds(double seconds)
{
    if (!(seconds > 0))
        return Milliseconds(0);
    // The small allowance keeps 0.005 s at 5 ms despite binary fractions.
    const double ms = std::ceil(seconds * 1000.0 - 1e-6);
    return Milliseconds(qint64(std::min(ms, 1e15)));
}

MainQueue::MainQueue(Clock &clock) : clock_(clock) {}

MainQueue::~MainQueue() = default;

void MainQueue::after(double seconds, std::function<void()> block)
{
    prune();
    const quint64 id = nextId_++;
    std::weak_ptr<char> alive = alive_;
    timers_[id] = clock_.singleShot(delayMilliseconds(seconds), [this, alive, id, block = std::move(block)] {
        // The block may destroy this queue's owner, and with it the timer that holds this lambda:
        // everything needed afterwards is copied out first.
        MainQueue *queue = this;
        const quint64 self = id;
        const std::weak_ptr<char> queueAlive = alive;
        const std::function<void()> run = block;
        queue->running_.push_back(self);
        run();
        if (queueAlive.expired())
            return;
        queue->running_.erase(std::find(queue->running_.begin(), queue->running_.end(), self));
    });
}

int MainQueue::pendingCount() const
{
    return int(
        std::count_if(timers_.begin(), timers_.end(), [](const auto &entry) { return entry.second->isActive(); }));
}

void MainQueue::prune()
{
    for (auto it = timers_.begin(); it != timers_.end();) {
        const bool running = std::find(running_.begin(), running_.end(), it->first) != running_.end();
        if (!running && !it->second->isActive())
            it = timers_.erase(it);
        else
            ++it;
    }
}

} // namespace lumivare::host
