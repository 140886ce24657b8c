#pragma once

#include "base/clock.h"
#include "camera/pending_answer.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivare::wifi {

// One TCP connection to the camera as a buffered byte stream with read time-outs. Arriving bytes
// are queued as they come; the queue takes at most a few MiB before the socket is left to hold
// the rest, so a camera that sends faster than we write to disk cannot fill the memory.
// All of it runs on the thread that owns it; one reader at a time (and a flush beside it).
class Conn {
public:
    explicit Conn(Clock &clock);
    ~Conn();
    Conn(const Conn &) = delete;
    Conn &operator=(const Conn &) = delete;

    // Opens the connection (no time limit of its own; destroy ends the attempt) and sets
    // TCP_NODELAY. Throws SocketError when it cannot be opened.
    QCoro::Task<> connect(QString host, quint16 port);
    void add(const QByteArray &bytes);
    // What is buffered, at most `maximum` bytes, waiting at most the time-out for the first byte.
    // Throws SocketError "The camera disconnected" once the connection has ended and nothing is
    // left, ReadTimeout when the time is up.
    QCoro::Task<QByteArray> readSome(qint64 maximum, Milliseconds timeout);
    // Exactly `count` bytes; the time-out applies to each wait.
    QCoro::Task<QByteArray> read(qint64 count, Milliseconds timeout);
    // `count` bytes, each piece handed to the sink as it arrives.
    QCoro::Task<> readInto(qint64 count, Milliseconds timeout, const std::function<void(const QByteArray &)> &sink);
    // One packet that starts with its 32-bit length (at least 4, at most 64 MiB), length included.
    QCoro::Task<QByteArray> packet(Milliseconds timeout);
    // Waits until everything written has gone out, the connection ends or the time is up.
    QCoro::Task<> flush(Milliseconds timeout);
    // Drops the connection at once; a waiting reader wakes and finds it closed.
    void destroy();

    bool closed() const { return closed_; }

private:
    void pull();
    void markClosed();
    void wake();
    // Suspends until bytes arrive, the connection ends or the time-out; false on time-out.
    QCoro::Task<bool> waitForBytes(std::optional<Milliseconds> timeout);

    Clock &clock_;
    QTcpSocket socket_;
    std::deque<QByteArray> chunks_;
    qint64 buffered_ = 0;
    bool closed_ = false;
    QString lastError_;
    // A reader and a flush may wait at the same time; every wake-up wakes both.
    std::vector<std::shared_ptr<PendingAnswer<bool>>> waiters_;
};

} // namespace lumivare::wifi
