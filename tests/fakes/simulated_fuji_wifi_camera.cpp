/*
 * Plays the camera end of a tether on the loopback address, driven by socket signals. An announce
 * datagram makes it call the host back over TCP, and the host then connects to the PTP port. There
 * the bytes of each connection are cut into packets, the first init fixes how later packets are
 * read, and both transports turn their operations into the same Command, so one switch serves them
 * from one store of objects. The replies are framed again for the transport the command came by.
 * Counters and optional values set by a test bend single answers, and what arrives is recorded for
 * the test to check.
 */
#include "fakes/simulated_fuji_wifi_camera.h"

#include "fakes/ptp_datasets.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"
#include "ptp/ptp_ip_codes.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace lumivare::testing {

namespace {

// Expected at offset 8 of an 82-byte init command request. With it the connection becomes
// Kind::fuji, and any other init command request is taken as PTP/IP.
constexpr quint32 kFujiProtocolWord = 0x8F53E4F2;

// Two bytes per UTF-16 unit, low byte first, and a closing zero unit: "X-T5" gives 10 bytes.
QByteArray utf16z(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        ptp::appendLe16(bytes, c.unicode());
    ptp::appendLe16(bytes, 0);
    return bytes;
}

// Reads 32-bit values from the offset to the end of the packet. One to three leftover bytes are
// ignored, and a packet that ends at the offset gives an empty list.
QList<quint32> parametersFrom(const QByteArray &packet, qsizetype offset)
{
    QList<quint32> parameters;
    for (qsizetype at = offset; at + 4 <= packet.size(); at += 4)
        parameters.append(ptp::le32(packet, at));
    return parameters;
}

} // namespace

// The state of one connection to the PTP port. The signal handlers hold a plain pointer to it, so
// a peer stays in peers_ after its connection ends and is only marked closed; the unique_ptr keeps
// its address fixed while the vector grows.
struct SimulatedFujiWifiCamera::Peer {
    enum class Kind { unknown, fuji, ptpIpCommand, ptpIpEvent };
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    // Stays unknown until an init is accepted, and decides which handler gets each later packet.
    Kind kind = Kind::unknown;
    // Once set, further packets of this connection are taken off the buffer but neither recorded
    // nor answered.
    bool stalled = false;
    bool closed = false;
};

SimulatedFujiWifiCamera::SimulatedFujiWifiCamera(QObject *parent)
    : QObject(parent), announceSocket_(new QUdpSocket(this)), ptpServer_(new QTcpServer(this))
{
    announceSocket_->bind(QHostAddress::LocalHost, 0);
    connect(announceSocket_, &QUdpSocket::readyRead, this, &SimulatedFujiWifiCamera::onAnnounce);
    ptpServer_->listen(QHostAddress::LocalHost, 0);
    connect(ptpServer_, &QTcpServer::newConnection, this, &SimulatedFujiWifiCamera::onPtpConnection);
}

SimulatedFujiWifiCamera::~SimulatedFujiWifiCamera()
{
    for (const auto &peer : peers_)
        if (peer->socket) {
            // abort() emits disconnected, so the handlers are detached first and none of them runs
            // during destruction.
            peer->socket->disconnect(this);
            peer->socket->abort();
        }
}

// The handlers stay connected here, unlike in the destructor, so each abort() marks its peer
// closed through the disconnected signal. After that the peer no longer holds back a new
// call-back.
void SimulatedFujiWifiCamera::dropConnections()
{
    for (const auto &peer : peers_)
        if (peer->socket)
            peer->socket->abort();
}

quint16 SimulatedFujiWifiCamera::announcePort() const
{
    return announceSocket_->localPort();
}

quint16 SimulatedFujiWifiCamera::ptpPort() const
{
    return ptpServer_->serverPort();
}

quint32 SimulatedFujiWifiCamera::addPicture(const QString &fileName, const QByteArray &bytes)
{
    // Handles only count up and are not reused after a delete. As QMap sorts by key, listing the
    // handles also gives the order in which the objects were added.
    const quint32 handle = nextHandle_++;
    objects_.insert(handle, Object{fileName, bytes, ptp::FormatExifJpeg});
    return handle;
}

quint32 SimulatedFujiWifiCamera::addFolder(const QString &name)
{
    const quint32 handle = nextHandle_++;
    objects_.insert(handle, Object{name, QByteArray(), ptp::FormatAssociation});
    return handle;
}

// The closed flag is tested besides the socket state because a goodbye sets it at once, while the
// socket may still be finishing its disconnect.
int SimulatedFujiWifiCamera::openConnections() const
{
    int count = 0;
    for (const auto &peer : peers_)
        if (!peer->closed && peer->socket && peer->socket->state() == QAbstractSocket::ConnectedState)
            ++count;
    return count;
}

void SimulatedFujiWifiCamera::sendProbe()
{
    for (const auto &peer : peers_)
        if (!peer->closed && peer->kind == Peer::Kind::ptpIpEvent && peer->socket) {
            // The probe is a bare header of length and type. The host's reply comes back through
            // handleEventPacket.
            QByteArray probe;
            ptp::appendLe32(probe, ptp::ip::PacketHeader);
            ptp::appendLe32(probe, ptp::ip::ProbeRequest);
            peer->socket->write(probe);
        }
}

// ---- discovery and call-back ---------------------------------------------------------------------

void SimulatedFujiWifiCamera::onAnnounce()
{
    // Drains the socket before calling back: three datagrams waiting together are recorded as
    // three announces but lead to one call-back at most.
    while (announceSocket_->hasPendingDatagrams())
        announces_.append(announceSocket_->receiveDatagram().data());
    callBack();
}

void SimulatedFujiWifiCamera::callBack()
{
    // A connection counts as a session once its command init was acknowledged. One that is still
    // unknown, or that carries only events, does not stop the call-back.
    for (const auto &peer : peers_)
        if (!peer->closed && (peer->kind == Peer::Kind::fuji || peer->kind == Peer::Kind::ptpIpCommand))
            return; // in a session
    const quint16 port = callbackPort_ ? callbackPort_() : 0;
    if (callingBack_ || port == 0)
        return;
    // Stays set until the call-back socket disconnects or fails, so announces heard meanwhile do
    // not start a second one.
    callingBack_ = true;
    ++callbacks_;
    auto *socket = new QTcpSocket(this);
    // Shared by the two lambdas that collect the host's reply, which may arrive in several pieces.
    auto answer = std::make_shared<QByteArray>();
    QByteArray hello = hello_.value_or(QByteArrayLiteral("NOTIFY * HTTP/1.1\r\nDSC: 127.0.0.1\r\nDSCPORT: {port}\r\n"
                                                         "CAMERANAME: {name}\r\n\r\n"));
    // The placeholders are filled in a hello set by the test too, so it can name the port without
    // knowing it beforehand.
    hello.replace("{port}", QByteArray::number(ptpPort()));
    hello.replace("{name}", name_.toUtf8());
    connect(socket, &QTcpSocket::connected, socket, [socket, hello] { socket->write(hello); });
    connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] { answer->append(socket->readAll()); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, answer] {
        // Takes what is still buffered at the close, so the recorded answer is whole.
        answer->append(socket->readAll());
        callbackAnswers_.append(*answer);
        callingBack_ = false;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        // Qt reports a close by the other side as an error first and then emits disconnected,
        // which records the answer. A refused connection never gets that far, so the lines below
        // end the call-back and leave no answer recorded.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return; // disconnected follows
        callingBack_ = false;
        socket->deleteLater();
    });
    socket->connectToHost(QHostAddress::LocalHost, port);
}

// ---- the PTP port --------------------------------------------------------------------------------

void SimulatedFujiWifiCamera::onPtpConnection()
{
    while (QTcpSocket *socket = ptpServer_->nextPendingConnection()) {
        peers_.push_back(std::make_unique<Peer>());
        Peer *peer = peers_.back().get();
        peer->socket = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, peer] { onPeerData(*peer); });
        connect(socket, &QTcpSocket::disconnected, this, [peer] {
            peer->closed = true;
            if (peer->socket)
                peer->socket->deleteLater();
        });
    }
}

// TCP keeps no packet borders, so bytes gather in the buffer until the length in the first four,
// which counts itself, is covered. With an 82-byte init and 10 bytes of the next packet waiting,
// the init is handled and the 10 bytes stay for the next signal. The loop tests closed each time
// because a handler may end the connection.
void SimulatedFujiWifiCamera::onPeerData(Peer &peer)
{
    if (!peer.socket)
        return;
    peer.buffer.append(peer.socket->readAll());
    while (!peer.closed && peer.buffer.size() >= 4) {
        const quint32 length = ptp::le32(peer.buffer, 0);
        // Length and type alone take 8 bytes. The handlers rely on this minimum when they read the
        // type at offset 4, and a length of 0 would never move the loop forward.
        if (length < 8) {
            peer.closed = true;
            peer.socket->abort();
            return;
        }
        if (peer.buffer.size() < qsizetype(length))
            return;
        const QByteArray packet = peer.buffer.left(length);
        peer.buffer.remove(0, length);
        if (peer.stalled)
            continue;
        switch (peer.kind) {
        case Peer::Kind::unknown:
            if (!handleInit(peer, packet)) {
                peer.closed = true;
                peer.socket->disconnectFromHost();
                return;
            }
            break;
        case Peer::Kind::fuji:
            handleFujiCommand(peer, packet);
            break;
        case Peer::Kind::ptpIpCommand:
            handlePtpIpPacket(peer, packet);
            break;
        case Peer::Kind::ptpIpEvent:
            handleEventPacket(peer, packet);
            break;
        }
    }
}

bool SimulatedFujiWifiCamera::handleInit(Peer &peer, const QByteArray &packet)
{
    const quint32 type = ptp::le32(packet, 4);
    const bool fujiInit =
        type == ptp::ip::InitCommandRequest && packet.size() == 82 && ptp::le32(packet, 8) == kFujiProtocolWord;
    if (type == ptp::ip::InitCommandRequest) {
        // Recorded before any refusal, so a test also sees the inits that were turned down.
        initPackets_.append(packet);
        if (fujiInit ? !speaksFuji_ : !speaksPtpIp_)
            return false;
        if (initFailures_ > 0) {
            --initFailures_;
            QByteArray fail;
            ptp::appendLe32(fail, 12);
            ptp::appendLe32(fail, ptp::ip::InitFail);
            ptp::appendLe32(fail, initFailReason_);
            peer.socket->write(fail);
            // True keeps the connection open with its kind still unknown, so the host may send
            // another init on it.
            return true;
        }
        const QByteArray name = utf16z(name_);
        QByteArray ack;
        // 28 is length, type, connection number and the 16-byte identifier. With the 10 bytes of
        // "X-T5" the Fujifilm answer has 38 bytes, and the PTP/IP one 42 because the protocol
        // version follows the name.
        ptp::appendLe32(ack, 28 + quint32(name.size()) + (fujiInit ? 0 : 4));
        ptp::appendLe32(ack, ptp::ip::InitCommandAck);
        ptp::appendLe32(ack, nextConnection_++);
        ack.append(16, '\x5A'); // the camera's identifier
        ack.append(name);
        if (!fujiInit)
            ptp::appendLe32(ack, ptp::ip::ProtocolVersion);
        peer.socket->write(ack);
        peer.kind = fujiInit ? Peer::Kind::fuji : Peer::Kind::ptpIpCommand;
        return true;
    }
    if (type == ptp::ip::InitEventRequest && packet.size() == 12) {
        QByteArray ack;
        ptp::appendLe32(ack, ptp::ip::PacketHeader);
        ptp::appendLe32(ack, ptp::ip::InitEventAck);
        peer.socket->write(ack);
        peer.kind = Peer::Kind::ptpIpEvent;
        return true;
    }
    return false;
}

void SimulatedFujiWifiCamera::handleFujiCommand(Peer &peer, const QByteArray &packet)
{
    // The goodbye is a length of 8 followed by four 0xFF bytes. It is tested first, since the size
    // check below would drop it as too short.
    if (packet.size() == 8 && ptp::le32(packet, 4) == 0xFFFFFFFFu) {
        ++goodbyes_;
        peer.closed = true;
        peer.socket->disconnectFromHost();
        return;
    }
    if (packet.size() < 12 || ptp::le16(packet, 4) != ptp::CommandBlock)
        return;
    // The container holds its block type at 4, the opcode at 6, the transaction at 8 and
    // parameters from 12, so a 16-byte packet carries one parameter.
    answer(peer, Command{Transport::fuji, ptp::le16(packet, 6), ptp::le32(packet, 8), parametersFrom(packet, 12)});
}

void SimulatedFujiWifiCamera::handlePtpIpPacket(Peer &peer, const QByteArray &packet)
{
    if (packet.size() < 18 || ptp::le32(packet, 4) != ptp::ip::OperationRequest)
        return;
    // Here the data phase field at offset 8 is skipped, which puts the opcode at 12, the
    // transaction at 14 and the parameters from 18.
    answer(peer, Command{Transport::ptpIp, ptp::le16(packet, 12), ptp::le32(packet, 14), parametersFrom(packet, 18)});
}

void SimulatedFujiWifiCamera::handleEventPacket(Peer &, const QByteArray &packet)
{
    if (ptp::le32(packet, 4) == ptp::ip::ProbeResponse)
        probeAnswers_.append(packet);
}

// ---- operations ----------------------------------------------------------------------------------

void SimulatedFujiWifiCamera::answer(Peer &peer, const Command &command)
{
    commands_.append(command);
    // A missing parameter reads as 0, which matches no object because handles start at 0x10000001.
    const quint32 first = command.parameters.value(0);
    switch (command.opcode) {
    case ptp::OpenSession:
        ++sessionsOpened_;
        sendResponse(peer, command, ptp::ResponseOK);
        emit sessionOpened();
        return;
    case ptp::GetObjectHandles: {
        if (hostileLength_) {
            QByteArray header;
            if (command.transport == Transport::fuji) {
                header = ptp::containerHeader(*hostileLength_, ptp::DataBlock, command.opcode, command.transactionId);
            } else {
                ptp::appendLe32(header, *hostileLength_);
                ptp::appendLe32(header, ptp::ip::Data);
            }
            // The filler follows the forged length and no response is sent. The value is cleared,
            // so the next request gets the real list.
            header.append(64, '\x11');
            hostileLength_.reset();
            peer.socket->write(header);
            return;
        }
        sendData(peer, command, PtpDataset().u32Array(objects_.keys()).bytes, ptp::ResponseOK);
        return;
    }
    case ptp::GetObjectInfo:
        if (!objects_.contains(first))
            return sendResponse(peer, command, ptp::ResponseInvalidObjectHandle);
        return sendData(peer, command, objectInfo(objects_.value(first)), ptp::ResponseOK);
    case ptp::GetObject: {
        if (!objects_.contains(first))
            return sendResponse(peer, command, ptp::ResponseInvalidObjectHandle);
        // This code and the stall below stay in force until the test changes them, unlike the
        // counted failures of DeleteObject.
        if (getObjectCode_)
            return sendResponse(peer, command, *getObjectCode_);
        const QByteArray bytes = objects_.value(first).bytes;
        // A limit equal to or above the picture's size has no effect. For 1000 bytes and a limit
        // of 100, the header announces 1012 bytes and 112 are sent, so the host is left waiting
        // for 900.
        if (stallAfter_ && *stallAfter_ < bytes.size()) {
            const quint32 length = 12 + quint32(bytes.size());
            QByteArray head;
            if (command.transport == Transport::fuji) {
                head = ptp::containerHeader(length, ptp::DataBlock, command.opcode, command.transactionId);
            } else {
                ptp::appendLe32(head, length);
                ptp::appendLe32(head, ptp::ip::EndData);
                ptp::appendLe32(head, command.transactionId);
            }
            peer.socket->write(head + bytes.left(*stallAfter_));
            peer.stalled = true;
            emit stalled();
            return;
        }
        return sendData(peer, command, bytes, ptp::ResponseOK);
    }
    case ptp::DeleteObject:
        if (!objects_.contains(first))
            return sendResponse(peer, command, ptp::ResponseInvalidObjectHandle);
        // Drops are used up before refusals: with one of each set, the first delete loses the
        // connection and the second gets the refusal code.
        if (droppedDeletes_ > 0) {
            --droppedDeletes_;
            peer.socket->abort();
            return;
        }
        if (refusedDeletes_ > 0) {
            --refusedDeletes_;
            return sendResponse(peer, command, refusedDeleteCode_);
        }
        // Called before the removal, while the picture is still on the card.
        if (onDelete_)
            onDelete_(objects_.value(first).name, objects_.value(first).bytes);
        objects_.remove(first);
        return sendResponse(peer, command, ptp::ResponseOK);
    default:
        return sendResponse(peer, command, ptp::ResponseOperationNotSupported);
    }
}

// Sends the data phase and then the response. Fujifilm gets one container whatever the size;
// PTP/IP gets a start packet with the total, then pieces of at most dataPacketSize_, which must be
// above 0 for the loop to advance. With 1000 set, 2500 bytes go out as 1000, 1000 and 500, the
// last marked EndData.
void SimulatedFujiWifiCamera::sendData(Peer &peer, const Command &command, const QByteArray &data, quint16 code)
{
    QByteArray out;
    if (command.transport == Transport::fuji) {
        out = ptp::container(ptp::DataBlock, command.opcode, command.transactionId, data);
    } else {
        ptp::appendLe32(out, 20);
        ptp::appendLe32(out, ptp::ip::StartData);
        ptp::appendLe32(out, command.transactionId);
        ptp::appendLe64(out, quint64(data.size()));
        qsizetype at = 0;
        // The body runs at least once, so empty data still gets its EndData packet.
        do {
            const qsizetype piece = std::min<qsizetype>(dataPacketSize_, data.size() - at);
            const bool last = at + piece >= data.size();
            ptp::appendLe32(out, 12 + quint32(piece));
            ptp::appendLe32(out, last ? ptp::ip::EndData : ptp::ip::Data);
            ptp::appendLe32(out, command.transactionId);
            out.append(data.mid(at, piece));
            at += piece;
        } while (at < data.size());
    }
    peer.socket->write(out);
    sendResponse(peer, command, code);
}

void SimulatedFujiWifiCamera::sendResponse(Peer &peer, const Command &command, quint16 code)
{
    QByteArray out;
    if (command.transport == Transport::fuji) {
        out = ptp::container(ptp::ResponseBlock, code, command.transactionId);
    } else {
        // 14 is length 4, type 4, code 2 and transaction 4; no response parameters are sent.
        ptp::appendLe32(out, 14);
        ptp::appendLe32(out, ptp::ip::OperationResponse);
        ptp::appendLe16(out, code);
        ptp::appendLe32(out, command.transactionId);
    }
    peer.socket->write(out);
}

// The format alone tells a folder from a picture. The dimensions are fixed and do not depend on
// the stored bytes, but the size does, so it agrees with what GetObject sends.
QByteArray SimulatedFujiWifiCamera::objectInfo(const Object &object) const
{
    const bool folder = object.format == ptp::FormatAssociation;
    ObjectInfoFields fields;
    fields.storageID = 0x10000001;
    fields.format = object.format;
    fields.size = quint32(object.bytes.size());
    fields.imageWidth = folder ? 0 : 6240;
    fields.imageHeight = folder ? 0 : 4160;
    fields.bitDepth = folder ? 0 : 24;
    fields.name = object.name;
    fields.captureDate = object.captureDate;
    return objectInfoDataset(fields);
}

} // namespace lumivare::testing
