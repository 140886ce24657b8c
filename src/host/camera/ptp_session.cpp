/*
 * Serializes commands to one transport. The three public senders give a command its id, queue it
 * and call pump, which starts an exchange only when none is running and no recovery is under way.
 * The answer returns through answered, which runs the caller's completion and then pumps again,
 * after a time-out only once recovered has run. Callbacks given to the transport hold a weak
 * reference to alive_, so they do nothing once the session is gone.
 */
#include "host/camera/ptp_session.h"

#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"

namespace lumivare::host {

PTPSession::PTPSession(std::shared_ptr<PtpTransport> transport, Log log, quint32 lastTransactionID)
    : transport_(std::move(transport)), log_(std::move(log)), transactionID_(lastTransactionID)
{
}

PTPSession::~PTPSession() = default;

quint32 PTPSession::sendForResponse(quint16 opcode, const QList<quint32> &parameters, std::optional<QByteArray> data,
                                    ResponseCompletion completion)
{
    ++transactionID_; // unsigned: wraps from 0xFFFFFFFF to 0
    const quint32 id = transactionID_;
    queue_.push_back(Entry{ptp::commandContainer(opcode, parameters, id), std::move(data), std::move(completion), {}});
    // May send at once, yet the id is returned before the completion can run, because the
    // transport never calls back from inside exchange.
    pump();
    return id;
}

quint32 PTPSession::receive(quint16 opcode, const QList<quint32> &parameters, PtpDataSink sink, Completion completion)
{
    ++transactionID_;
    const quint32 id = transactionID_;
    // The wrapper drops the response parameters and tolerates an empty completion.
    queue_.push_back(Entry{ptp::commandContainer(opcode, parameters, id), std::nullopt,
                           [completion = std::move(completion)](quint16 code, QList<quint32>, QByteArray bytes) {
                               if (completion)
                                   completion(code, std::move(bytes));
                           },
                           std::move(sink)});
    pump();
    return id;
}

quint32 PTPSession::send(quint16 opcode, const QList<quint32> &parameters, std::optional<QByteArray> data,
                         Completion completion)
{
    return sendForResponse(opcode, parameters, std::move(data),
                           [completion = std::move(completion)](quint16 code, QList<quint32>, QByteArray bytes) {
                               if (completion)
                                   completion(code, std::move(bytes));
                           });
}

void PTPSession::clearQueue()
{
    queue_.clear();
}

void PTPSession::pump()
{
    if (inFlight_ || recovering_ || queue_.empty())
        return;
    // Set before exchange starts, so that a command queued meanwhile waits. The entry leaves the
    // queue first, which is why clearQueue cannot take away the completion of a command in flight.
    inFlight_ = true;
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    const quint16 opcode = ptp::containerOpcode(entry.command);
    std::weak_ptr<char> alive = alive_;
    transport_->exchange(
        entry.command, entry.outData,
        [this, alive, opcode, completion = std::move(entry.completion)](PtpTransportAnswer answer) {
            if (alive.expired())
                return;
            answered(opcode, std::move(answer), completion);
        },
        std::move(entry.sink));
}

void PTPSession::answered(quint16 opcode, PtpTransportAnswer answer, const ResponseCompletion &completion)
{
    // The completion may destroy the session, so this local copy is checked before members are
    // touched again.
    std::weak_ptr<char> alive = alive_;
    if (answer.error || answer.timedOut)
        log_(QStringLiteral("PTP ") + ptp::hex(opcode) + QStringLiteral(" error: ") +
             answer.error.value_or(QStringLiteral("the camera did not answer in time")));

    ptp::PtpAnswer parsed;
    if (!answer.timedOut)
        parsed = ptp::parseAnswer(std::move(answer.data), answer.response);
    // After a time-out the device's state is unknown: nothing of a partial answer is passed on,
    // and no command goes out until the transport has recovered.
    recovering_ = answer.timedOut;
    // Both flags are settled before the completion runs, since it may queue another command and so
    // reach pump: after a normal answer that sends the front of the queue, after a time-out it
    // only waits.
    inFlight_ = false;
    if (completion)
        completion(parsed.code, std::move(parsed.parameters), std::move(parsed.data));
    if (alive.expired())
        return;
    if (answer.timedOut) {
        transport_->recover([this, alive] {
            if (!alive.expired())
                recovered();
        });
        return;
    }
    pump();
}

void PTPSession::recovered()
{
    // Must be cleared first, as pump returns at once while it is set.
    recovering_ = false;
    pump();
}

} // namespace lumivare::host
