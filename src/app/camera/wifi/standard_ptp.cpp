/*
 * Speaks PTP/IP over two connections. connect opens the command connection; init then exchanges
 * the init packets on it, and the connection number from the reply ties the event connection to
 * it. After that, transactions run on the command connection while watchEvents serves the other
 * one. The order connect, init, openSession is needed, and transactions must not overlap, because
 * they read their answers from one shared stream.
 */
#include "camera/wifi/standard_ptp.h"

#include "camera/wifi/wifi_errors.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_ip_codes.h"

namespace lumivare::wifi {

namespace {

// This program's identifier towards PTP/IP cameras: any fixed value, the same on every start.
constexpr quint32 kClientId[4] = {0x50545069, 0x4C756D69, 0x76617265, 0x2F495030};

// The fixed part is 18 bytes: length 4, type 4, data phase 4, opcode 2 and transaction id 4. One
// parameter makes the packet 22 bytes long, three make it 30.
QByteArray operationRequest(quint16 opcode, quint32 transactionId, const QList<quint32> &parameters)
{
    QByteArray bytes;
    ptp::appendLe32(bytes, 18 + 4 * quint32(parameters.size()));
    ptp::appendLe32(bytes, ptp::ip::OperationRequest);
    ptp::appendLe32(bytes, ptp::ip::DataPhaseFromCamera);
    ptp::appendLe16(bytes, opcode);
    ptp::appendLe32(bytes, transactionId);
    for (const quint32 parameter : parameters)
        ptp::appendLe32(bytes, parameter);
    return bytes;
}

QByteArray initEventRequest(quint32 connectionNumber)
{
    QByteArray bytes;
    ptp::appendLe32(bytes, 12);
    ptp::appendLe32(bytes, ptp::ip::InitEventRequest);
    ptp::appendLe32(bytes, connectionNumber);
    return bytes;
}

QByteArray probeResponse()
{
    QByteArray bytes;
    ptp::appendLe32(bytes, 8);
    ptp::appendLe32(bytes, ptp::ip::ProbeResponse);
    return bytes;
}

SocketError unexpectedInitReply(quint32 type)
{
    return SocketError(QStringLiteral("Unexpected init reply type {type}"), {{QStringLiteral("type"), type}});
}

} // namespace

StandardPtp::StandardPtp(Clock &clock) : Ptp(clock), command_(std::make_shared<Conn>(clock)) {}

// The 28 bytes beside the name are length 4, type 4, identifier 16 and version 4; with the 18-byte
// name that gives 46.
QByteArray StandardPtp::initCommandRequest()
{
    const QByteArray name = utf16z();
    QByteArray bytes;
    ptp::appendLe32(bytes, 28 + quint32(name.size()));
    ptp::appendLe32(bytes, ptp::ip::InitCommandRequest);
    for (const quint32 word : kClientId)
        ptp::appendLe32(bytes, word);
    bytes.append(name);
    ptp::appendLe32(bytes, ptp::ip::ProtocolVersion);
    return bytes;
}

QCoro::Task<> StandardPtp::connect(QString host, quint16 port)
{
    // Kept because init opens the event connection to the same host and port.
    host_ = host;
    port_ = port;
    // A local share keeps the connection object alive while this coroutine is suspended; the other
    // coroutines here do the same.
    std::shared_ptr<Conn> command = command_;
    co_await command->connect(host, port);
}

QCoro::Task<std::optional<QString>> StandardPtp::init(LogLine log)
{
    std::shared_ptr<Conn> command = command_;
    command->add(initCommandRequest());
    const QByteArray reply = co_await command->packet(kInitTimeout);
    log(QStringLiteral("PTP/IP init reply: ") + hexPreview(reply));
    // A reply too short to hold a type counts as type 0 and is refused below as unexpected.
    const quint32 type = reply.size() >= 8 ? ptp::le32(reply, 4) : 0;
    // The reason follows the type at offset 8; a refusal too short to carry one is reported with
    // reason 0.
    if (type == ptp::ip::InitFail)
        throw InitRefused(reply.size() >= 12 ? ptp::le32(reply, 8) : 0);
    if (type != ptp::ip::InitCommandAck || reply.size() < 12)
        throw unexpectedInitReply(type);
    const quint32 connectionNumber = ptp::le32(reply, 8);
    // The name starts after length, type, connection number and 16 more bytes: 4 + 4 + 4 + 16 =
    // 28. A reply that ends before that is still accepted, only without a name.
    const std::optional<QString> cameraName = readUtf16z(reply, 28);

    std::shared_ptr<Conn> events = std::make_shared<Conn>(clock_);
    // Stored before the connection attempt is awaited, so that abort can end the attempt.
    events_ = events;
    co_await events->connect(host_, port_);
    events->add(initEventRequest(connectionNumber));
    const QByteArray eventReply = co_await events->packet(kEventInitTimeout);
    log(QStringLiteral("PTP/IP event reply: ") + hexPreview(eventReply));
    if (eventReply.size() < 8 || ptp::le32(eventReply, 4) != ptp::ip::InitEventAck)
        throw SocketError(QStringLiteral("The camera refused the event connection"));
    // Deliberately not awaited: the watch runs beside the transactions until the event connection
    // ends, and init returns at once.
    watchEvents(events);
    co_return cameraName;
}

// Static, with its own share of the connection, so it touches no member of the transport and may
// outlast it. Other event packets are read and dropped, which keeps the stream moving.
QCoro::Task<> StandardPtp::watchEvents(std::shared_ptr<Conn> events)
{
    try {
        while (!events->closed()) {
            const QByteArray packet = co_await events->packet(kEventWatchTimeout);
            if (packet.size() < 8)
                break;
            if (ptp::le32(packet, 4) == ptp::ip::ProbeRequest)
                events->add(probeResponse());
        }
    } catch (const std::exception &) {
        // A time-out or the end of the connection ends the watch; the command side reports.
    }
}

// Sends one request, then reads packets until the operation response arrives. Data packets before
// it are collected or streamed, and the end-data packet does not finish the loop: the response
// must be consumed too, or the next transaction would read it as its own.
QCoro::Task<PtpResult> StandardPtp::transaction(quint16 opcode, QList<quint32> parameters, ByteSink sink,
                                                Milliseconds timeout)
{
    std::shared_ptr<Conn> command = command_;
    command->add(operationRequest(opcode, nextTransactionId(), parameters));
    PtpResult result;
    for (;;) {
        const QByteArray header = co_await command->read(ptp::ip::PacketHeader, timeout);
        const quint32 length = ptp::le32(header, 0);
        const quint32 type = ptp::le32(header, 4);
        if (length < ptp::ip::PacketHeader)
            throw badPacketLength(length);
        // Only a data packet written to a sink may be longer than what we hold in memory.
        const bool streamed = sink && (type == ptp::ip::Data || type == ptp::ip::EndData);
        // Checked before any of the body is read, so a wrong length cannot make the program gather
        // a huge buffer.
        if (length > kMaxBufferedPacket && !streamed)
            throw badPacketLength(length);
        const qint64 body = qint64(length) - ptp::ip::PacketHeader;
        if (type == ptp::ip::OperationResponse) {
            if (body < 2)
                throw badPacketLength(length);
            // The whole body is read although only the code is used, so that the stream stands at
            // the next packet header.
            const QByteArray rest = co_await command->read(body, timeout);
            result.code = ptp::le16(rest, 0);
            co_return result;
        }
        if (type == ptp::ip::Data || type == ptp::ip::EndData) {
            // The body of a data packet starts with a 4-byte transaction id: with an 8-byte
            // header, a length of 1012 leaves a body of 1004 and a payload of 1000.
            if (body < 4)
                throw badPacketLength(length);
            co_await command->read(4, timeout); // the transaction id
            const qint64 payload = body - 4;
            if (sink) {
                co_await command->readInto(payload, timeout, sink);
            } else {
                // The limit applies to the sum of all data packets: after 40 MiB, another packet
                // of 30 MiB is refused although each alone would fit.
                if (result.data.size() + payload > kMaxBufferedPacket)
                    throw badPacketLength(length);
                const QByteArray piece = co_await command->read(payload, timeout);
                result.data.append(piece);
            }
            continue;
        }
        // Packets of other types carry nothing needed here, but their bodies must be consumed to
        // reach the next header.
        co_await command->readInto(body, timeout, kDropBytes);
    }
}

QCoro::Task<> StandardPtp::close()
{
    abort();
    co_return;
}

// The connections are closed but not released, so coroutines still waiting on them wake and find
// them ended. The event connection does not exist until init has got its acknowledgement.
void StandardPtp::abort()
{
    pauses_.cancelAll();
    if (events_)
        events_->destroy();
    command_->destroy();
}

} // namespace lumivare::wifi
