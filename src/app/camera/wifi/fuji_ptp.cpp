/*
 * Runs PTP with a Fujifilm camera over one connection. connect opens it, init repeats the greeting
 * while the camera refuses, and transaction sends a command and reads an optional data container
 * followed by the response. Replies are matched by their order alone, so transactions must not
 * overlap. The coroutines hold their own shared pointer to the connection, which keeps it alive
 * while they are suspended.
 */
#include "camera/wifi/fuji_ptp.h"

#include "camera/wifi/wifi_errors.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"
#include "ptp/ptp_ip_codes.h"

namespace lumivare::wifi {

namespace {

// The fixed fields take 28 of the 82 bytes. 26 units of two bytes reach byte 80, which leaves two
// zero bytes to end the name.
constexpr int kNameUnits = 26;

// This program's identifier towards Fujifilm cameras: any fixed value, the same on every start.
constexpr quint32 kClientId[4] = {0x4C756D69, 0x76617265, 0x46756A69, 0x57694669};

struct ContainerHeader {
    quint32 length;
    quint16 type;
    quint16 code;
};

ContainerHeader parseHeader(const QByteArray &bytes)
{
    // The length counts the header itself, so a smaller value would make the payload size computed
    // from it negative.
    const quint32 length = ptp::le32(bytes, 0);
    if (length < ptp::ContainerHeaderSize)
        throw badPacketLength(length);
    return {length, ptp::le16(bytes, 4), ptp::le16(bytes, 6)};
}

SocketError unexpectedType(quint16 type, quint16 opcode)
{
    return SocketError(QStringLiteral("Unexpected PTP packet type {type} for {opcode}"),
                       {{QStringLiteral("type"), type}, {QStringLiteral("opcode"), hexCode(opcode)}});
}

} // namespace

FujiPtp::FujiPtp(Clock &clock) : Ptp(clock), conn_(std::make_shared<Conn>(clock)) {}

QByteArray FujiPtp::initPacket()
{
    QByteArray bytes;
    ptp::appendLe32(bytes, kInitPacketSize);
    ptp::appendLe32(bytes, ptp::ip::InitCommandRequest);
    ptp::appendLe32(bytes, kProtocolWord);
    for (const quint32 word : kClientId)
        ptp::appendLe32(bytes, word);
    const QByteArrayView name(kClientName);
    // Each char is widened to one 16-bit unit, which gives correct UTF-16 only for ASCII
    // characters.
    for (qsizetype i = 0; i < name.size() && i < kNameUnits; ++i)
        ptp::appendLe16(bytes, static_cast<quint16>(name[i]));
    bytes.append(kInitPacketSize - bytes.size(), '\0');
    return bytes;
}

QCoro::Task<> FujiPtp::connect(QString host, quint16 port)
{
    std::shared_ptr<Conn> conn = conn_;
    co_await conn->connect(host, port);
}

QCoro::Task<std::optional<QString>> FujiPtp::init(LogLine log)
{
    std::shared_ptr<Conn> conn = conn_;
    QByteArray reply;
    for (int attempt = 1;; ++attempt) {
        conn->add(initPacket());
        reply = co_await conn->packet(kInitTimeout);
        log(QStringLiteral("Fuji init reply: ") + hexPreview(reply));
        // Only an explicit "init fail" leads to another try. The size is tested first because the
        // packet type occupies bytes 4 to 7.
        if (reply.size() < 8 || ptp::le32(reply, 4) != ptp::ip::InitFail)
            break;
        // The sixth refusal ends the loop, after five pauses of 500 ms. The reason is read from
        // byte 8, or given as 0 when the reply is too short to hold one.
        if (attempt >= kInitAttempts || conn->closed())
            throw InitRefused(reply.size() >= 12 ? ptp::le32(reply, 8) : 0);
        // close and abort cancel this pause, and the connection can also drop during it, so both
        // are checked before sending again.
        const bool waited = co_await pauses_.pause(kInitRetryPause);
        if (!waited || conn->closed())
            throw SocketError(QStringLiteral("The camera disconnected"));
    }
    if (reply.size() > 28)
        co_return readUtf16z(reply, 28);
    co_return std::nullopt;
}

QCoro::Task<PtpResult> FujiPtp::transaction(quint16 opcode, QList<quint32> parameters, ByteSink sink,
                                            Milliseconds timeout)
{
    std::shared_ptr<Conn> conn = conn_;
    conn->add(ptp::commandContainer(opcode, parameters, nextTransactionId()));
    PtpResult result;
    QByteArray headerBytes = co_await conn->read(ptp::ContainerHeaderSize, timeout);
    ContainerHeader header = parseHeader(headerBytes);
    // The data container is optional; a command without data is answered by the response at once.
    if (header.type == ptp::DataBlock) {
        const qint64 payload = qint64(header.length) - ptp::ContainerHeaderSize;
        // With a sink the payload is streamed and may be of any length. Without one it is
        // collected in memory, so its size is limited first.
        if (sink) {
            co_await conn->readInto(payload, timeout, sink);
        } else {
            if (payload > kMaxBufferedPacket)
                throw badPacketLength(header.length);
            result.data = co_await conn->read(payload, timeout);
        }
        headerBytes = co_await conn->read(ptp::ContainerHeaderSize, timeout);
        header = parseHeader(headerBytes);
    }
    if (header.type != ptp::ResponseBlock)
        throw unexpectedType(header.type, opcode);
    if (header.length > kMaxBufferedPacket)
        throw badPacketLength(header.length);
    // The rest of the response is read and dropped. Left unread, those bytes would be taken for
    // the header of the next transaction.
    if (header.length > ptp::ContainerHeaderSize)
        co_await conn->readInto(qint64(header.length) - ptp::ContainerHeaderSize, timeout, kDropBytes);
    // A code that reports an error is returned, not thrown; the caller has to look at it.
    result.code = header.code;
    co_return result;
}

QCoro::Task<> FujiPtp::close()
{
    std::shared_ptr<Conn> conn = conn_;
    // Wakes an init that is waiting between two tries, so that it does not go on after the close.
    pauses_.cancelAll();
    if (!conn->closed()) {
        // The goodbye is 8 bytes: the length, then a word with all bits set.
        QByteArray goodbye = ptp::le32Bytes(8);
        ptp::appendLe32(goodbye, 0xFFFFFFFFu);
        conn->add(goodbye);
        // Gives the goodbye up to one second to go out before the connection is destroyed.
        co_await conn->flush(Milliseconds(1000));
    }
    conn->destroy();
}

void FujiPtp::abort()
{
    // Unlike close, this sends no goodbye and does not wait.
    pauses_.cancelAll();
    conn_->destroy();
}

} // namespace lumivare::wifi
