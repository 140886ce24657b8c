/*
 * Turns the signals of a TCP socket into awaitable reads. Arriving bytes go from the socket
 * through pull into a queue of chunks, and the read methods all take from that queue through
 * readSome. Whoever finds nothing to do suspends in waitForBytes until wake completes its answer.
 * A wake-up does not say what happened, so each waiting loop checks its own condition again.
 */
#include "camera/wifi/ptp_conn.h"

#include "camera/wifi/ptp_bytes.h"
#include "camera/wifi/wifi_errors.h"
#include "ptp/little_endian.h"

#include <algorithm>

namespace lumivare::wifi {

namespace {

// Bytes queued before the socket is left to hold the rest; Qt's own buffer is capped too, so
// the kernel's window stops a camera that sends faster than we take.
constexpr qint64 kQueueCap = 4 * 1024 * 1024;
constexpr qint64 kSocketBuffer = 1024 * 1024;
constexpr qint64 kPiece = 256 * 1024;

SocketError disconnected()
{
    return SocketError(QStringLiteral("The camera disconnected"));
}

} // namespace

Conn::Conn(Clock &clock) : clock_(clock)
{
    socket_.setReadBufferSize(kSocketBuffer);
    QObject::connect(&socket_, &QTcpSocket::connected, [this] { wake(); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { pull(); });
    // Only a fully drained write buffer matters, as that is what flush waits for.
    QObject::connect(&socket_, &QTcpSocket::bytesWritten, [this] {
        if (socket_.bytesToWrite() == 0)
            wake();
    });
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { markClosed(); });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
        // The first error text is kept, so a later one does not hide the cause that connect
        // reports.
        if (lastError_.isEmpty())
            lastError_ = socket_.errorString();
        markClosed();
    });
}

Conn::~Conn()
{
    // The socket may signal while it is torn down; nothing of ours may hear it.
    QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
    socket_.abort();
}

QCoro::Task<> Conn::connect(QString host, quint16 port)
{
    socket_.connectToHost(host, port);
    while (socket_.state() != QAbstractSocket::ConnectedState) {
        // An attempt ended by destroy may leave no error text, hence the general message as the
        // fallback.
        if (closed_) {
            if (lastError_.isEmpty())
                throw disconnected();
            throw SocketError(lastError_);
        }
        co_await waitForBytes(std::nullopt);
    }
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void Conn::add(const QByteArray &bytes)
{
    // Bytes added after the end are dropped silently; the caller learns of the end from its next
    // read.
    if (!closed_)
        socket_.write(bytes);
}

QCoro::Task<QByteArray> Conn::readSome(qint64 maximum, Milliseconds timeout)
{
    while (chunks_.empty()) {
        if (closed_)
            throw disconnected();
        const bool woken = co_await waitForBytes(timeout);
        // Bytes may arrive between the time-out and the moment this coroutine resumes, so the
        // queue decides and not the answer alone.
        if (!woken && chunks_.empty()) {
            if (closed_)
                throw disconnected();
            throw ReadTimeout();
        }
    }
    QByteArray chunk = std::move(chunks_.front());
    chunks_.pop_front();
    // The part beyond the maximum goes back to the front to keep the byte order: of a 10-byte
    // chunk with a maximum of 4, 4 bytes are returned and 6 stay first in the queue.
    if (chunk.size() > maximum) {
        chunks_.push_front(chunk.mid(maximum));
        chunk.truncate(maximum);
    }
    buffered_ -= chunk.size();
    // The queue has room again, and bytes already held by the socket may bring no new readyRead,
    // so they are fetched here.
    pull();
    co_return chunk;
}

QCoro::Task<QByteArray> Conn::read(qint64 count, Milliseconds timeout)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        const qint64 missing = count - bytes.size();
        const QByteArray piece = co_await readSome(missing, timeout);
        bytes.append(piece);
    }
    co_return bytes;
}

// The count may exceed what fits in memory, since no piece is kept after the sink has taken it. A
// sink that throws ends the read with the remaining bytes still in the stream.
QCoro::Task<> Conn::readInto(qint64 count, Milliseconds timeout, const std::function<void(const QByteArray &)> &sink)
{
    qint64 done = 0;
    while (done < count) {
        const qint64 missing = std::min(count - done, kPiece);
        const QByteArray piece = co_await readSome(missing, timeout);
        done += piece.size();
        sink(piece);
    }
}

QCoro::Task<QByteArray> Conn::packet(Milliseconds timeout)
{
    // The length counts its own 4 bytes: a length of 12 leaves 8 to read, and a length of 4
    // completes the packet without another wait.
    QByteArray bytes = co_await read(4, timeout);
    const quint32 length = ptp::le32(bytes, 0);
    if (length < 4 || length > kMaxBufferedPacket)
        throw badPacketLength(length);
    const QByteArray rest = co_await read(qint64(length) - 4, timeout);
    bytes.append(rest);
    co_return bytes;
}

QCoro::Task<> Conn::flush(Milliseconds timeout)
{
    // The deadline is fixed once because arriving bytes also wake this loop; restarting the full
    // time-out at each wake-up could prolong the wait without end. Running out of time is not
    // reported as an error.
    const QDateTime deadline = clock_.now().addMSecs(timeout.count());
    while (!closed_ && socket_.bytesToWrite() > 0) {
        const qint64 left = clock_.now().msecsTo(deadline);
        if (left <= 0)
            break;
        const bool woken = co_await waitForBytes(Milliseconds(left));
        if (!woken)
            break;
    }
}

void Conn::destroy()
{
    // Set before abort, so that a disconnected signal raised by it finds markClosed with nothing
    // to do and cannot queue bytes again.
    closed_ = true;
    chunks_.clear();
    buffered_ = 0;
    socket_.abort();
    wake();
}

void Conn::pull()
{
    bool added = false;
    // The cap is tested before each piece, so the queue may pass it by less than one piece of 256
    // KiB. After the end the cap no longer applies, and all that the socket still holds is taken.
    while ((closed_ || buffered_ < kQueueCap) && socket_.bytesAvailable() > 0) {
        QByteArray chunk = socket_.read(std::min(socket_.bytesAvailable(), kPiece));
        if (chunk.isEmpty())
            break;
        buffered_ += chunk.size();
        chunks_.push_back(std::move(chunk));
        added = true;
    }
    if (added)
        wake();
}

void Conn::markClosed()
{
    if (closed_)
        return;
    // Must precede pull, which ignores the queue cap only when the connection is marked closed.
    closed_ = true;
    pull(); // what arrived before the end is still read
    wake();
}

void Conn::wake()
{
    // The list is emptied before any answer is completed, so a waiter that registers meanwhile
    // belongs to the next wake-up.
    std::vector<std::shared_ptr<PendingAnswer<bool>>> waiting;
    waiting.swap(waiters_);
    for (const auto &answer : waiting)
        answer->complete(true);
}

QCoro::Task<bool> Conn::waitForBytes(std::optional<Milliseconds> timeout)
{
    // Shared by the waiter list, the timer callback and this coroutine, so it lives as long as the
    // last of them needs it.
    const auto answer = std::make_shared<PendingAnswer<bool>>();
    waiters_.push_back(answer);
    std::unique_ptr<Timer> timer;
    if (timeout)
        timer = clock_.singleShot(*timeout, [answer] { answer->complete(false); });
    const bool woken = co_await *answer;
    // A wake-up has already taken the answer off the list; after a time-out it has to be removed
    // here.
    if (!woken)
        std::erase(waiters_, answer);
    co_return woken;
}

} // namespace lumivare::wifi
