#pragma once

#include "host/camera/ptp_transport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// The PTP conversation with one camera: builds the command containers, keeps one command in
// flight with the others waiting in order, and hands every answer to its caller on the main
// thread. A tether owns its session and shares it with its live view source, so tether commands
// and live view requests never overlap on the wire.
//
// Every completion is called exactly once, unless its command was cleared from the queue or the
// session was destroyed first. A transport failure is logged ("PTP 0x1009 error: ...") and
// still completes the command, with the response code the device sent (0 when none); after a
// time-out the code is 0, the transport is recovered and then the queue moves on.
class PTPSession {
public:
    using Log = std::function<void(const QString &)>;
    using ResponseCompletion = std::function<void(quint16 code, QList<quint32> parameters, QByteArray data)>;
    using Completion = std::function<void(quint16 code, QByteArray data)>;

    // lastTransactionID is the id of the last command built; the first command gets the next one.
    PTPSession(std::shared_ptr<PtpTransport> transport, Log log, quint32 lastTransactionID = 0);
    ~PTPSession();

    PTPSession(const PTPSession &) = delete;
    PTPSession &operator=(const PTPSession &) = delete;

    // Queues one command; data is the data phase to the camera. Answers the command's
    // transaction id.
    quint32 sendForResponse(quint16 opcode, const QList<quint32> &parameters, std::optional<QByteArray> data,
                            ResponseCompletion completion);
    quint32 send(quint16 opcode, const QList<quint32> &parameters, std::optional<QByteArray> data,
                 Completion completion);
    // A command whose data phase from the camera goes to the sink as it arrives (a photo of any
    // size); the completion's data is then empty.
    quint32 receive(quint16 opcode, const QList<quint32> &parameters, PtpDataSink sink, Completion completion);

    // Drops every command that has not been sent yet; their completions never run. A command in
    // flight still completes.
    void clearQueue();

    quint32 transactionID() const { return transactionID_; }
    bool inFlight() const { return inFlight_; }
    bool recovering() const { return recovering_; }
    qsizetype queuedCount() const { return qsizetype(queue_.size()); }

private:
    struct Entry {
        QByteArray command;
        std::optional<QByteArray> outData;
        ResponseCompletion completion;
        PtpDataSink sink;
    };

    void pump();
    void answered(quint16 opcode, PtpTransportAnswer answer, const ResponseCompletion &completion);
    void recovered();

    std::shared_ptr<PtpTransport> transport_;
    Log log_;
    quint32 transactionID_;
    std::deque<Entry> queue_;
    bool inFlight_ = false;
    bool recovering_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
