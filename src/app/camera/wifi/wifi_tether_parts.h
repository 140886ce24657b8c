#pragma once
// The inner records of WifiTether, shared by its source files.

#include "camera/pending_answer.h"
#include "camera/wifi/wifi_tether.h"

#include <QHash>
#include <QTcpServer>
#include <QUdpSocket>

#include <optional>
#include <vector>

namespace lumivare {

// One discovery, from its start until the main loop or stop closes it: the call-back listener,
// the waits of the announce loop and the hello, and the asynchronous send errors of the
// announce sockets. The announce loop runs while this is the tether's current discovery.
struct WifiTether::Discovery {
    Discovery(Clock &time, quint64 number) : clock(time), pauses(time), generation(number) {}

    // Suspends until wake, close or the time-out; false on time-out.
    QCoro::Task<bool> wait(std::optional<Milliseconds> timeout)
    {
        PendingAnswer<bool> answer;
        waiter = answer;
        std::unique_ptr<Timer> timer;
        if (timeout)
            timer = clock.singleShot(*timeout, [answer]() mutable { answer.complete(false); });
        const bool woken = co_await answer;
        co_return woken;
    }

    void wake()
    {
        if (!waiter)
            return;
        PendingAnswer<bool> waiting = std::move(*waiter);
        waiter.reset();
        waiting.complete(true);
    }

    void close()
    {
        closed = true;
        listener.close();
        pauses.cancelAll();
        wake();
    }

    Clock &clock;
    QTcpServer listener;
    wifi::Pauses pauses;
    quint64 generation;
    bool closed = false;
    std::optional<PendingAnswer<bool>> waiter;
    QHash<const QUdpSocket *, QString> sendErrors;
};

// One run of the main loop; stop waits for its end.
struct WifiTether::LoopRun {
    std::vector<PendingAnswer<bool>> waiting;
    bool ended = false;

    void end()
    {
        ended = true;
        for (PendingAnswer<bool> &answer : waiting)
            answer.complete(true);
        waiting.clear();
    }
};

// Thrown inside the loop's steps when a wait finds the loop no longer wanted.
class WifiStopped : public std::exception {
public:
    const char *what() const noexcept override { return "stopped"; }
};

} // namespace lumivare
