#include "fakes/simulated_fuji_wifi_camera.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtEndian>

namespace lumivare::testing {

namespace {

constexpr quint32 kFujiProtocolWord = 0x8F53E4F2;
constexpr quint16 kOk = 0x2001;
constexpr quint16 kInvalidHandle = 0x2009;
constexpr quint16 kNotSupported = 0x2005;

void put16(QByteArray &bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), 4);
}

void put64(QByteArray &bytes, quint64 value)
{
    const quint64 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), 8);
}

quint16 get16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8);
}

quint32 get32(const QByteArray &bytes, qsizetype at)
{
    return quint32(get16(bytes, at)) | quint32(get16(bytes, at + 2)) << 16;
}

QByteArray utf16z(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        put16(bytes, c.unicode());
    put16(bytes, 0);
    return bytes;
}

// A PTP string: a count of characters (the closing zero included), then UTF-16LE.
QByteArray ptpString(const QString &text)
{
    QByteArray bytes;
    if (text.isEmpty()) {
        bytes.append('\0');
        return bytes;
    }
    bytes.append(char(text.size() + 1));
    bytes.append(utf16z(text));
    return bytes;
}

QList<quint32> parametersFrom(const QByteArray &packet, qsizetype offset)
{
    QList<quint32> parameters;
    for (qsizetype at = offset; at + 4 <= packet.size(); at += 4)
        parameters.append(get32(packet, at));
    return parameters;
}

} // namespace

struct SimulatedFujiWifiCamera::Peer {
    enum class Kind { unknown, fuji, ptpIpCommand, ptpIpEvent };
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    Kind kind = Kind::unknown;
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
            peer->socket->disconnect(this);
            peer->socket->abort();
        }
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
    const quint32 handle = nextHandle_++;
    objects_.insert(handle, Object{fileName, bytes, 0x3801});
    return handle;
}

quint32 SimulatedFujiWifiCamera::addFolder(const QString &name)
{
    const quint32 handle = nextHandle_++;
    objects_.insert(handle, Object{name, QByteArray(), 0x3001});
    return handle;
}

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
            QByteArray probe;
            put32(probe, 8);
            put32(probe, 13);
            peer->socket->write(probe);
        }
}

// ---- discovery and call-back ---------------------------------------------------------------------

void SimulatedFujiWifiCamera::onAnnounce()
{
    while (announceSocket_->hasPendingDatagrams())
        announces_.append(announceSocket_->receiveDatagram().data());
    callBack();
}

void SimulatedFujiWifiCamera::callBack()
{
    for (const auto &peer : peers_)
        if (!peer->closed && (peer->kind == Peer::Kind::fuji || peer->kind == Peer::Kind::ptpIpCommand))
            return; // in a session
    const quint16 port = callbackPort_ ? callbackPort_() : 0;
    if (callingBack_ || port == 0)
        return;
    callingBack_ = true;
    ++callbacks_;
    auto *socket = new QTcpSocket(this);
    auto answer = std::make_shared<QByteArray>();
    QByteArray hello = hello_.value_or(QByteArrayLiteral("NOTIFY * HTTP/1.1\r\nDSC: 127.0.0.1\r\nDSCPORT: {port}\r\n"
                                                         "CAMERANAME: {name}\r\n\r\n"));
    hello.replace("{port}", QByteArray::number(ptpPort()));
    hello.replace("{name}", name_.toUtf8());
    connect(socket, &QTcpSocket::connected, socket, [socket, hello] { socket->write(hello); });
    connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] { answer->append(socket->readAll()); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, answer] {
        answer->append(socket->readAll());
        callbackAnswers_.append(*answer);
        callingBack_ = false;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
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

void SimulatedFujiWifiCamera::onPeerData(Peer &peer)
{
    if (!peer.socket)
        return;
    peer.buffer.append(peer.socket->readAll());
    while (!peer.closed && peer.buffer.size() >= 4) {
        const quint32 length = get32(peer.buffer, 0);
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
    const quint32 type = get32(packet, 4);
    const bool fujiInit = type == 1 && packet.size() == 82 && get32(packet, 8) == kFujiProtocolWord;
    if (type == 1) {
        initPackets_.append(packet);
        if (fujiInit ? !speaksFuji_ : !speaksPtpIp_)
            return false;
        if (initFailures_ > 0) {
            --initFailures_;
            QByteArray fail;
            put32(fail, 12);
            put32(fail, 5);
            put32(fail, initFailReason_);
            peer.socket->write(fail);
            return true;
        }
        const QByteArray name = utf16z(name_);
        QByteArray ack;
        put32(ack, 28 + quint32(name.size()) + (fujiInit ? 0 : 4));
        put32(ack, 2);
        put32(ack, nextConnection_++);
        ack.append(16, '\x5A'); // the camera's identifier
        ack.append(name);
        if (!fujiInit)
            put32(ack, 0x00010000);
        peer.socket->write(ack);
        peer.kind = fujiInit ? Peer::Kind::fuji : Peer::Kind::ptpIpCommand;
        return true;
    }
    if (type == 3 && packet.size() == 12) {
        QByteArray ack;
        put32(ack, 8);
        put32(ack, 4);
        peer.socket->write(ack);
        peer.kind = Peer::Kind::ptpIpEvent;
        return true;
    }
    return false;
}

void SimulatedFujiWifiCamera::handleFujiCommand(Peer &peer, const QByteArray &packet)
{
    if (packet.size() == 8 && get32(packet, 4) == 0xFFFFFFFFu) {
        ++goodbyes_;
        peer.closed = true;
        peer.socket->disconnectFromHost();
        return;
    }
    if (packet.size() < 12 || get16(packet, 4) != 1)
        return;
    answer(peer, Command{Transport::fuji, get16(packet, 6), get32(packet, 8), parametersFrom(packet, 12)});
}

void SimulatedFujiWifiCamera::handlePtpIpPacket(Peer &peer, const QByteArray &packet)
{
    if (packet.size() < 18 || get32(packet, 4) != 6)
        return;
    answer(peer, Command{Transport::ptpIp, get16(packet, 12), get32(packet, 14), parametersFrom(packet, 18)});
}

void SimulatedFujiWifiCamera::handleEventPacket(Peer &, const QByteArray &packet)
{
    if (get32(packet, 4) == 14)
        probeAnswers_.append(packet);
}

// ---- operations ----------------------------------------------------------------------------------

void SimulatedFujiWifiCamera::answer(Peer &peer, const Command &command)
{
    commands_.append(command);
    const quint32 first = command.parameters.value(0);
    switch (command.opcode) {
    case 0x1002:
        ++sessionsOpened_;
        sendResponse(peer, command, kOk);
        emit sessionOpened();
        return;
    case 0x1007: {
        if (hostileLength_) {
            QByteArray header;
            put32(header, *hostileLength_);
            if (command.transport == Transport::fuji) {
                put16(header, 2);
                put16(header, command.opcode);
                put32(header, command.transactionId);
            } else {
                put32(header, 10);
            }
            header.append(64, '\x11');
            hostileLength_.reset();
            peer.socket->write(header);
            return;
        }
        QByteArray data;
        put32(data, quint32(objects_.size()));
        for (const quint32 handle : objects_.keys())
            put32(data, handle);
        sendData(peer, command, data, kOk);
        return;
    }
    case 0x1008:
        if (!objects_.contains(first))
            return sendResponse(peer, command, kInvalidHandle);
        return sendData(peer, command, objectInfo(objects_.value(first)), kOk);
    case 0x1009: {
        if (!objects_.contains(first))
            return sendResponse(peer, command, kInvalidHandle);
        if (getObjectCode_)
            return sendResponse(peer, command, *getObjectCode_);
        const QByteArray bytes = objects_.value(first).bytes;
        if (stallAfter_ && *stallAfter_ < bytes.size()) {
            QByteArray head;
            put32(head, 12 + quint32(bytes.size()));
            if (command.transport == Transport::fuji) {
                put16(head, 2);
                put16(head, command.opcode);
            } else {
                put32(head, 12);
            }
            put32(head, command.transactionId);
            peer.socket->write(head + bytes.left(*stallAfter_));
            peer.stalled = true;
            emit stalled();
            return;
        }
        return sendData(peer, command, bytes, kOk);
    }
    case 0x100B:
        objects_.remove(first);
        return sendResponse(peer, command, kOk);
    default:
        return sendResponse(peer, command, kNotSupported);
    }
}

void SimulatedFujiWifiCamera::sendData(Peer &peer, const Command &command, const QByteArray &data, quint16 code)
{
    QByteArray out;
    if (command.transport == Transport::fuji) {
        put32(out, 12 + quint32(data.size()));
        put16(out, 2);
        put16(out, command.opcode);
        put32(out, command.transactionId);
        out.append(data);
    } else {
        put32(out, 20);
        put32(out, 9); // start data
        put32(out, command.transactionId);
        put64(out, quint64(data.size()));
        qsizetype at = 0;
        do {
            const qsizetype piece = std::min<qsizetype>(dataPacketSize_, data.size() - at);
            const bool last = at + piece >= data.size();
            put32(out, 12 + quint32(piece));
            put32(out, last ? 12 : 10);
            put32(out, command.transactionId);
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
        put32(out, 12);
        put16(out, 3);
        put16(out, code);
        put32(out, command.transactionId);
    } else {
        put32(out, 14);
        put32(out, 7);
        put16(out, code);
        put32(out, command.transactionId);
    }
    peer.socket->write(out);
}

QByteArray SimulatedFujiWifiCamera::objectInfo(const Object &object) const
{
    const bool folder = object.format == 0x3001;
    QByteArray info;
    put32(info, 0x10000001);                   // storage
    put16(info, object.format);                // format
    put16(info, 0);                            // protection
    put32(info, quint32(object.bytes.size())); // compressed size
    put16(info, 0);                            // thumbnail format
    put32(info, 0);                            // thumbnail size
    put32(info, 0);                            // thumbnail width
    put32(info, 0);                            // thumbnail height
    put32(info, folder ? 0 : 6240);            // image width
    put32(info, folder ? 0 : 4160);            // image height
    put32(info, folder ? 0 : 24);              // bit depth
    put32(info, 0);                            // parent
    put16(info, folder ? 1 : 0);               // association type
    put32(info, 0);                            // association description
    put32(info, 0);                            // sequence number
    info.append(ptpString(object.name));
    info.append(ptpString(QString()));         // capture date
    info.append(ptpString(QString()));         // modification date
    info.append(ptpString(QString()));         // keywords
    return info;
}

} // namespace lumivare::testing
