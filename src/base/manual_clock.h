#pragma once

#include "base/clock.h"

#include <map>
#include <memory>

namespace lumivare {

// A clock that moves only when told to: tests advance it and every timer and sleep that falls
// due runs, in the order of its due instant (ties in the order they were set).
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override;
    std::unique_ptr<Timer> singleShot(Milliseconds delay, std::function<void()> callback) override;
    std::unique_ptr<Timer> periodic(Milliseconds interval, std::function<void()> callback) override;

    // Moves time forward, running everything that falls due on the way.
    void advance(Milliseconds by);

    // How many timers and sleeps are waiting.
    int pendingCount() const;

protected:
    void resumeAfter(Milliseconds delay, std::coroutine_handle<> handle) override;

private:
    struct Entry;
    class ManualTimer;
    using Key = std::pair<qint64, quint64>; // due time in ms since start, sequence number

    Key schedule(qint64 due, std::shared_ptr<Entry> entry);

    QDateTime start_;
    qint64 elapsedMs_ = 0;
    quint64 sequence_ = 0;
    std::map<Key, std::shared_ptr<Entry>> queue_;
};

} // namespace lumivare
