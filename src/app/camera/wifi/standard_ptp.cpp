#include "camera/wifi/standard_ptp.h"

#include "camera/wifi/wifi_errors.h"

namespace lumivare::wifi {

namespace {

// PTP/IP packet types.
constexpr quint32 kInitCommandRequest = 1;
constexpr quint32 kInitCommandAck = 2;
constexpr quint32 kInitEventRequest = 3;
constexpr quint32 kInitEventAck = 4;
constexpr quint32 kInitFail = 5;
constexpr quint32 kOperationRequest = 6;
constexpr quint32 kOperationResponse = 7;
constexpr quint32 kData = 10;
constexpr quint32 kEndData = 12;
constexpr quint32 kProbeRequest = 13;
constexpr quint32 kProbeResponse = 14;

constexpr quint32 kDataPhaseFromCamera = 1;
constexpr quint32 kProtocolVersion = 0x00010000;
constexpr int kPacketHeader = 8;

// This program's identifier towards PTP/IP cameras: any fixed value, the same on every start.
constexpr quint32 kClientId[4] = {0x50545069, 0x4C756D69, 0x76617265, 0x2F495030};

QByteArray operationRequest(quint16 opcode, quint32 transactionId, const QList<quint32> &parameters)
{
    QByteArray bytes;
    appendU32(bytes, 18 + 4 * quint32(parameters.size()));
    appendU32(bytes, kOperationRequest);
    appendU32(bytes, kDataPhaseFromCamera);
    appendU16(bytes, opcode);
    appendU32(bytes, transactionId);
    for (const quint32 parameter : parameters)
        appendU32(bytes, parameter);
    return bytes;
}

QByteArray initEventRequest(quint32 connectionNumber)
{
    QByteArray bytes;
    appendU32(bytes, 12);
    appendU32(bytes, kInitEventRequest);
    appendU32(bytes, connectionNumber);
    return bytes;
}

QByteArray probeResponse()
{
    QByteArray bytes;
    appendU32(bytes, 8);
    appendU32(bytes, kProbeResponse);
    return bytes;
}

SocketError unexpectedInitReply(quint32 type)
{
    return SocketError(QStringLiteral("Unexpected init reply type {type}"), {{QStringLiteral("type"), type}});
}

} // namespace

StandardPtp::StandardPtp(Clock &clock) : Ptp(clock), command_(std::make_shared<Conn>(clock)) {}

QByteArray StandardPtp::initCommandRequest()
{
    const QByteArray name = utf16z();
    QByteArray bytes;
    appendU32(bytes, 28 + quint32(name.size()));
    appendU32(bytes, kInitCommandRequest);
    for (const quint32 word : kClientId)
        appendU32(bytes, word);
    bytes.append(name);
    appendU32(bytes, kProtocolVersion);
    return bytes;
}

QCoro::Task<> StandardPtp::connect(QString host, quint16 port)
{
    host_ = host;
    port_ = port;
    std::shared_ptr<Conn> command = command_;
    co_await command->connect(host, port);
}

QCoro::Task<std::optional<QString>> StandardPtp::init(LogLine log)
{
    std::shared_ptr<Conn> command = command_;
    command->add(initCommandRequest());
    const QByteArray reply = co_await command->packet(kInitTimeout);
    log(QStringLiteral("PTP/IP init reply: ") + hexPreview(reply));
    const quint32 type = reply.size() >= 8 ? readU32(reply, 4) : 0;
    if (type == kInitFail)
        throw InitRefused(reply.size() >= 12 ? readU32(reply, 8) : 0);
    if (type != kInitCommandAck || reply.size() < 12)
        throw unexpectedInitReply(type);
    const quint32 connectionNumber = readU32(reply, 8);
    const std::optional<QString> cameraName = readUtf16z(reply, 28);

    std::shared_ptr<Conn> events = std::make_shared<Conn>(clock_);
    events_ = events;
    co_await events->connect(host_, port_);
    events->add(initEventRequest(connectionNumber));
    const QByteArray eventReply = co_await events->packet(kEventInitTimeout);
    log(QStringLiteral("PTP/IP event reply: ") + hexPreview(eventReply));
    if (eventReply.size() < 8 || readU32(eventReply, 4) != kInitEventAck)
        throw SocketError(QStringLiteral("The camera refused the event connection"));
    watchEvents(events);
    co_return cameraName;
}

QCoro::Task<> StandardPtp::watchEvents(std::shared_ptr<Conn> events)
{
    try {
        while (!events->closed()) {
            const QByteArray packet = co_await events->packet(kEventWatchTimeout);
            if (packet.size() < 8)
                break;
            if (readU32(packet, 4) == kProbeRequest)
                events->add(probeResponse());
        }
    } catch (const std::exception &) {
        // A time-out or the end of the connection ends the watch; the command side reports.
    }
}

QCoro::Task<PtpResult> StandardPtp::transaction(quint16 opcode, QList<quint32> parameters, ByteSink sink,
                                                Milliseconds timeout)
{
    std::shared_ptr<Conn> command = command_;
    command->add(operationRequest(opcode, nextTransactionId(), parameters));
    PtpResult result;
    for (;;) {
        const QByteArray header = co_await command->read(kPacketHeader, timeout);
        const quint32 length = readU32(header, 0);
        const quint32 type = readU32(header, 4);
        if (length < kPacketHeader)
            throw badPacketLength(length);
        // Only a data packet written to a sink may be longer than what we hold in memory.
        const bool streamed = sink && (type == kData || type == kEndData);
        if (length > kMaxBufferedPacket && !streamed)
            throw badPacketLength(length);
        const qint64 body = qint64(length) - kPacketHeader;
        if (type == kOperationResponse) {
            if (body < 2)
                throw badPacketLength(length);
            const QByteArray rest = co_await command->read(body, timeout);
            result.code = readU16(rest, 0);
            co_return result;
        }
        if (type == kData || type == kEndData) {
            if (body < 4)
                throw badPacketLength(length);
            co_await command->read(4, timeout); // the transaction id
            const qint64 payload = body - 4;
            if (sink) {
                co_await command->readInto(payload, timeout, sink);
            } else {
                if (result.data.size() + payload > kMaxBufferedPacket)
                    throw badPacketLength(length);
                const QByteArray piece = co_await command->read(payload, timeout);
                result.data.append(piece);
            }
            continue;
        }
        co_await command->readInto(body, timeout, kDropBytes);
    }
}

QCoro::Task<> StandardPtp::close()
{
    abort();
    co_return;
}

void StandardPtp::abort()
{
    pauses_.cancelAll();
    if (events_)
        events_->destroy();
    command_->destroy();
}

} // namespace lumivare::wifi
