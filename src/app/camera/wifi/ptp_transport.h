#pragma once

#include "base/clock.h"
#include "camera/wifi/pauses.h"
#include "camera/wifi/ptp_bytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace lumivare::wifi {

// Takes the pieces of a data phase as they arrive; may throw to end the transaction.
using ByteSink = std::function<void(const QByteArray &)>;
// Takes the bytes of a packet's rest that nothing needs; a named sink, since g++ 12 mishandles
// temporaries inside a co_await expression.
inline const ByteSink kDropBytes = [](const QByteArray &) {};
// Where a transport reports its handshake.
using LogLine = std::function<void(const QString &)>;

struct PtpResult {
    quint16 code = 0;
    QByteArray data; // empty when the data phase went to a sink
};

// A PTP connection to a Wi-Fi camera: the operations the tether uses, on top of the transaction
// of one of the two transports. A transport lives from connect to close and is never reused.
// Every failure is an exception (SocketError, ReadTimeout, InitRefused).
class Ptp {
public:
    static constexpr Milliseconds kDefaultTimeout{10000};
    static constexpr Milliseconds kObjectTimeout{60000};

    explicit Ptp(Clock &clock) : clock_(clock), pauses_(clock) {}
    virtual ~Ptp() = default;
    Ptp(const Ptp &) = delete;
    Ptp &operator=(const Ptp &) = delete;

    virtual QCoro::Task<> connect(QString host, quint16 port) = 0;
    // The init handshake; answers the camera's own name when it gives one.
    virtual QCoro::Task<std::optional<QString>> init(LogLine log) = 0;
    // One operation with its data phase from the camera: streamed into the sink when one is
    // given, else returned in `data` (at most 64 MiB). The time-out applies to each wait.
    virtual QCoro::Task<PtpResult> transaction(quint16 opcode, QList<quint32> parameters, ByteSink sink = {},
                                               Milliseconds timeout = kDefaultTimeout) = 0;
    virtual QCoro::Task<> close() = 0;
    // Drops the connections at once, sending nothing (for an owner that goes away).
    virtual void abort() = 0;
    // "PTP/IP" or "Fuji PTP".
    virtual QString name() const = 0;

    // Opens session 1; transaction ids start again at 1.
    QCoro::Task<> openSession();
    QCoro::Task<QList<quint32>> objectHandles();
    QCoro::Task<std::optional<ObjectInfo>> objectInfo(quint32 handle);
    // The object into the sink; answers the response code.
    QCoro::Task<quint16> getObject(quint32 handle, ByteSink sink);
    QCoro::Task<quint16> deleteObject(quint32 handle);

protected:
    // The id of the next transaction.
    quint32 nextTransactionId() { return ++transactionId_; }

    Clock &clock_;
    // The transport's own waits; close cuts them short.
    Pauses pauses_;

private:
    quint32 transactionId_ = 0;
};

} // namespace lumivare::wifi
