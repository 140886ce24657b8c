/*
 * Keeps a simulated time as milliseconds added to a start instant, and a queue of callbacks and
 * suspended coroutines ordered by due time. Setting a timer or sleep only queues an entry; nothing
 * runs until advance() takes due entries from the front and moves the time to them one by one. A
 * timer handle and the queue share the entry, so stopping a timer just marks it.
 */
#include "base/manual_clock.h"

namespace lumivare {

struct ManualClock::Entry {
    std::function<void()> callback;
    std::coroutine_handle<> handle;
    qint64 interval = 0; // > 0 for a periodic timer
    bool cancelled = false;
};

class ManualClock::ManualTimer final : public Timer {
public:
    explicit ManualTimer(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    ~ManualTimer() override { stop(); }
    void stop() override { entry_->cancelled = true; }
    bool isActive() const override { return !entry_->cancelled && (entry_->callback != nullptr); }

private:
    std::shared_ptr<Entry> entry_;
};

ManualClock::ManualClock(QDateTime start) : start_(std::move(start)) {}

ManualClock::~ManualClock() = default;

QDateTime ManualClock::now() const
{
    return start_.addMSecs(elapsedMs_);
}

ManualClock::Key ManualClock::schedule(qint64 due, std::shared_ptr<Entry> entry)
{
    // The sequence number keeps keys distinct, so entries due at the same instant coexist and run
    // in the order they were queued.
    Key key{due, sequence_++};
    queue_.emplace(key, std::move(entry));
    return key;
}

std::unique_ptr<Timer> ManualClock::singleShot(Milliseconds delay, std::function<void()> callback)
{
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    schedule(elapsedMs_ + std::max<qint64>(0, delay.count()), entry);
    return std::make_unique<ManualTimer>(entry);
}

std::unique_ptr<Timer> ManualClock::periodic(Milliseconds interval, std::function<void()> callback)
{
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    // At least 1 ms: with 0 the entry would requeue at the same instant and advance() would never
    // end.
    entry->interval = std::max<qint64>(1, interval.count());
    schedule(elapsedMs_ + entry->interval, entry);
    return std::make_unique<ManualTimer>(entry);
}

void ManualClock::resumeAfter(Milliseconds delay, std::coroutine_handle<> handle)
{
    auto entry = std::make_shared<Entry>();
    entry->handle = handle;
    schedule(elapsedMs_ + std::max<qint64>(0, delay.count()), entry);
}

void ManualClock::advance(Milliseconds by)
{
    // Fixed before the loop, so entries queued by callbacks also run if due by then. With a period
    // of 10, advance(25) from 0 runs at 10 and 20, stops at 25 and leaves 30 queued.
    const qint64 target = elapsedMs_ + std::max<qint64>(0, by.count());
    while (!queue_.empty() && queue_.begin()->first.first <= target) {
        auto node = queue_.extract(queue_.begin());
        std::shared_ptr<Entry> entry = std::move(node.mapped());
        if (entry->cancelled)
            continue;
        elapsedMs_ = node.key().first;
        if (entry->handle) {
            entry->handle.resume();
            continue;
        }
        if (entry->interval > 0)
            schedule(elapsedMs_ + entry->interval, entry);
        else
            entry->cancelled = true;     // a single shot is spent once it has run
        auto callback = entry->callback; // the callback may destroy its own timer
        callback();
    }
    elapsedMs_ = target;
}

int ManualClock::pendingCount() const
{
    int count = 0;
    // Stopped timers stay queued until their due time, so the queue's size would count too many.
    for (const auto &[key, entry] : queue_)
        if (!entry->cancelled)
            ++count;
    return count;
}

} // namespace lumivare
