#include "fakes/scripted_ptp_transport.h"

#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"
#include "ptp/ptp_reader.h"

namespace lumivare::testing {

ScriptedPtpTransport::ScriptedPtpTransport(Clock &clock) : queue_(clock) {}

void ScriptedPtpTransport::reply(quint16 opcode, Reply reply)
{
    standing_.insert(opcode, std::move(reply));
}

void ScriptedPtpTransport::replyOnce(quint16 opcode, Reply reply)
{
    once_[opcode].push_back(std::move(reply));
}

ScriptedPtpTransport::Reply ScriptedPtpTransport::replyFor(quint16 opcode)
{
    auto pending = once_.find(opcode);
    if (pending != once_.end() && !pending->empty()) {
        Reply reply = std::move(pending->front());
        pending->pop_front();
        return reply;
    }
    if (auto standing = standing_.find(opcode); standing != standing_.end())
        return *standing;
    Reply unsupported;
    unsupported.code = ptp::ResponseOperationNotSupported;
    return unsupported;
}

QList<quint16> ScriptedPtpTransport::opcodes() const
{
    QList<quint16> codes;
    for (const Exchange &exchange : exchanges_)
        codes.append(exchange.opcode);
    return codes;
}

void ScriptedPtpTransport::exchange(const QByteArray &command, const std::optional<QByteArray> &outData,
                                    std::function<void(host::PtpTransportAnswer)> done, host::PtpDataSink sink)
{
    if (busy_ || recovering_)
        misused_ = true;
    busy_ = true;

    ptp::PTPReader reader(command);
    Exchange record{command, outData, 0, 0, {}};
    reader.u32();
    reader.u16();
    record.opcode = reader.u16();
    record.transactionID = reader.u32();
    while (reader.remaining() >= 4)
        record.parameters.append(reader.u32());
    exchanges_.append(record);

    const Reply reply = replyFor(record.opcode);
    host::PtpTransportAnswer answer;
    if (reply.timeOut) {
        answer.timedOut = true;
        answer.error = reply.error.value_or(QStringLiteral("USB transfer timed out"));
    } else {
        answer.error = reply.error;
        answer.response =
            reply.rawResponse.value_or(responseContainer(reply.code, record.transactionID, reply.parameters));
        if (!reply.data.isEmpty() && !sink)
            answer.data =
                reply.dataHeader ? dataContainer(record.opcode, record.transactionID, reply.data) : reply.data;
    }
    // A sink gets the payload in two pieces, as a transfer of a long data phase would bring it.
    const QByteArray streamed = reply.timeOut || !sink ? QByteArray() : reply.data;
    queue_.after(double(reply.delay.count()) / 1000.0, [this, answer = std::move(answer), done = std::move(done),
                                                        sink = std::move(sink), streamed]() mutable {
        busy_ = false;
        if (sink && !streamed.isEmpty()) {
            const qsizetype half = (streamed.size() + 1) / 2;
            sink(streamed.left(half));
            if (streamed.size() > half)
                sink(streamed.mid(half));
            answer.streamed = streamed.size();
        }
        if (answer.timedOut)
            recovering_ = true; // a stalled device takes no command until it is recovered
        done(answer);
    });
}

void ScriptedPtpTransport::recover(std::function<void()> done)
{
    ++recoveries_;
    queue_.after(double(recoveryDelay_.count()) / 1000.0, [this, done = std::move(done)] {
        recovering_ = false;
        done();
    });
}

QByteArray ScriptedPtpTransport::responseContainer(quint16 code, quint32 transactionID,
                                                   const QList<quint32> &parameters)
{
    QByteArray payload;
    for (quint32 parameter : parameters)
        ptp::appendLe32(payload, parameter);
    return ptp::container(ptp::ResponseBlock, code, transactionID, payload);
}

QByteArray ScriptedPtpTransport::dataContainer(quint16 opcode, quint32 transactionID, const QByteArray &payload)
{
    return ptp::container(ptp::DataBlock, opcode, transactionID, payload);
}

} // namespace lumivare::testing
