// WifiTether: the announce on the local network and the camera's call-back.
#include "base/preferences.h"
#include "camera/wifi/local_network.h"
#include "camera/wifi/wifi_errors.h"
#include "camera/wifi/wifi_tether.h"
#include "camera/wifi/wifi_tether_parts.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>

namespace lumivare {

namespace {

constexpr int kSendBufferBytes = 524288;

// The dotted IPv4 text of a peer, also when the system gives it as an IPv4-mapped IPv6 address.
QString ipv4Text(const QHostAddress &address)
{
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4).toString() : address.toString();
}

bool onLocalNetwork(const QString &peer, const QStringList &localAddresses)
{
    for (const QString &local : localAddresses)
        if (wifi::sameSubnet(peer, local))
            return true;
    return false;
}

} // namespace

// A UDP socket for the announce: any IPv4 address, a port of the system's choice, a large send
// buffer; incoming datagrams are dropped and an error is noted for the announce loop.
std::unique_ptr<QUdpSocket> WifiTether::datagramSocket(const std::shared_ptr<Discovery> &discovery)
{
    auto socket = std::make_unique<QUdpSocket>();
    socket->bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBufferBytes);
    QUdpSocket *raw = socket.get();
    // Weak, so the handlers of a socket do not keep a closed discovery alive.
    std::weak_ptr<WifiTether::Discovery> weak = discovery;
    // Unread datagrams have to be taken out, or readyRead would not be emitted again.
    QObject::connect(raw, &QUdpSocket::readyRead, raw, [raw] {
        while (raw->hasPendingDatagrams())
            raw->receiveDatagram(0);
    });
    QObject::connect(raw, &QUdpSocket::errorOccurred, raw, [raw, weak](QAbstractSocket::SocketError) {
        if (const auto current = weak.lock())
            current->sendErrors.insert(raw, raw->errorString());
    });
    // The pointer serves only as a key here. Without the removal, a later socket allocated at the
    // same address would inherit the old error.
    QObject::connect(raw, &QObject::destroyed, [raw, weak] {
        if (const auto current = weak.lock())
            current->sendErrors.remove(raw);
    });
    return socket;
}

void WifiTether::closeDiscovery()
{
    if (!discovery_)
        return;
    // The member is emptied before close(), so whatever close() wakes already finds no current
    // discovery.
    const std::shared_ptr<Discovery> discovery = std::move(discovery_);
    discovery_.reset();
    discovery->close();
}

QCoro::Task<WifiTether::Found> WifiTether::discover(quint64 generation)
{
    QPointer<WifiTether> self(this);
    set(WifiTetherStatus::searching);
    // Asked anew in each search, so a change of network is noticed at the next one.
    const QStringList local = network_.localAddresses();
    address_ = local.isEmpty() ? std::nullopt : std::optional<QString>(local.first());
    emit changed();
    if (local.isEmpty())
        throw wifi::SocketError(QStringLiteral("Not connected to a Wi-Fi network or hotspot"));
    addLog(QStringLiteral("Waiting for the camera on ") + local.join(QStringLiteral(", ")));

    const auto discovery = std::make_shared<Discovery>(clock_, generation);
    // Set before listening, so closeOwn() also cleans up when listen() fails and this throws.
    discovery_ = discovery;
    if (!discovery->listener.listen(QHostAddress::AnyIPv4, network_.callbackPort))
        throw wifi::SocketError(QStringLiteral("Could not listen for the camera on port {port}: {reason}"),
                                {{QStringLiteral("port"), network_.callbackPort},
                                 {QStringLiteral("reason"), discovery->listener.errorString()}});
    // The raw pointer is valid as long as the listener, which is part of the discovery. A shared
    // pointer here would make the discovery own itself.
    QObject::connect(&discovery->listener, &QTcpServer::newConnection, [raw = discovery.get()] { raw->wake(); });

    const QStringList remembered = preferences_.texts(kCameraIpsKey).value_or(QStringList());
    // Not awaited: the announce runs beside the wait for the camera, on its own copies of the
    // lists, until this discovery is closed or replaced.
    announce(discovery, local, network_.announceTargets(local, remembered));

    QTcpSocket *peer = co_await acceptCamera(discovery, local);
    const QString hello = co_await readHello(discovery, peer);
    if (!isCurrent(self, generation))
        throw WifiStopped();
    // Read before the disconnect, which clears the peer address of the socket.
    const QString remote = ipv4Text(peer->peerAddress());
    peer->write(QByteArrayLiteral("HTTP/1.1 200 OK\r\n"));
    peer->flush();
    peer->disconnectFromHost();

    const wifi::HelloCamera camera = wifi::helloCamera(wifi::helloHeaders(hello), remote, kDefaultCameraPort);
    if (!camera.namedHost.isEmpty())
        addLog(QStringLiteral("The camera named ") + camera.namedHost + QStringLiteral(" but called from ") +
               camera.ip + QStringLiteral("; using ") + camera.ip);
    Found found;
    found.ip = camera.ip;
    found.port = camera.port;
    const QString name = camera.name;
    // session() tests whether a name is present, not whether it is empty, so an empty one must
    // stay unset for the handshake's name to be used.
    if (!name.isEmpty())
        found.name = name;
    addLog(QStringLiteral("Camera ") + name + QStringLiteral(" at ") + found.ip + QStringLiteral(":") +
           QString::number(found.port));
    // The next search passes these addresses to announceTargets.
    preferences_.setTexts(kCameraIpsKey, wifi::rememberCameraAddress(remembered, found.ip, kRememberedCameras));
    co_return found;
}

QCoro::Task<QTcpSocket *> WifiTether::acceptCamera(std::shared_ptr<Discovery> discovery, QStringList localAddresses)
{
    QPointer<WifiTether> self(this);
    for (;;) {
        if (!self || discovery->closed)
            throw WifiStopped();
        // Tested before waiting, so a connection that is already queued is taken at once. After a
        // wake everything is tested again, as the wake may come from a close.
        if (!discovery->listener.hasPendingConnections()) {
            co_await discovery->wait(std::nullopt);
            continue;
        }
        QTcpSocket *peer = discovery->listener.nextPendingConnection();
        const QString address = ipv4Text(peer->peerAddress());
        // Only a camera on the local network may hand us an address to connect to.
        if (onLocalNetwork(address, localAddresses))
            co_return peer;
        addLog(QStringLiteral("Ignored a call-back from ") + address + QStringLiteral(" (not on the local network)"));
        // A refused caller does not end the search. The listener owns the socket and would keep it
        // until its own end, hence the deleteLater().
        peer->abort();
        peer->deleteLater();
    }
}

QCoro::Task<QString> WifiTether::readHello(std::shared_ptr<Discovery> discovery, QTcpSocket *peer)
{
    QPointer<WifiTether> self(this);
    // The listener owns the socket, so it can vanish during a wait.
    QPointer<QTcpSocket> socket(peer);
    const QMetaObject::Connection arrived =
        QObject::connect(peer, &QTcpSocket::readyRead, [raw = discovery.get()] { raw->wake(); });
    // A disconnect wakes the loop too; otherwise a camera that hangs up early would hold it until
    // the deadline.
    const QMetaObject::Connection ended =
        QObject::connect(peer, &QTcpSocket::disconnected, [raw = discovery.get()] { raw->wake(); });
    // Reads no further than the limit: with 65000 bytes at hand, at most 536 more are taken.
    const auto take = [&](QByteArray &bytes) {
        if (socket && bytes.size() < kMaxHelloBytes)
            bytes.append(socket->read(kMaxHelloBytes - bytes.size()));
    };
    // One deadline for the whole hello, not for each piece: after 3 seconds of pieces, 2000 ms are
    // left.
    const QDateTime deadline = clock_.now().addMSecs(kHelloLimit.count());
    QByteArray bytes;
    for (;;) {
        take(bytes);
        const QString text = QString::fromLatin1(bytes);
        // Either the blank line that ends the headers or the port field is enough. The text is
        // searched whole each time, since a mark may be split between two pieces.
        if (text.contains(QLatin1String("\r\n\r\n")) || text.contains(QLatin1String("DSCPORT")))
            break;
        // Comes after take(), so bytes that arrived before a disconnect still count. An early end
        // or a timeout is no error here; the caller parses what came.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState || bytes.size() >= kMaxHelloBytes)
            break;
        const qint64 left = clock_.now().msecsTo(deadline);
        if (left <= 0)
            break;
        co_await discovery->wait(Milliseconds(left));
        if (!self || discovery->closed)
            throw WifiStopped();
    }
    // The loop may have ended on the word DSCPORT with its value still on the way; this short wait
    // lets the rest arrive before the last take().
    co_await discovery->pauses.pause(kHelloLate);
    if (!self || discovery->closed || !socket)
        throw WifiStopped();
    take(bytes);
    QObject::disconnect(arrived);
    QObject::disconnect(ended);
    // Stops further call-backs and frees the port; the accepted connection stays open for the
    // answer in discover().
    discovery->listener.close();
    co_return QString::fromLatin1(bytes);
}

QCoro::Task<> WifiTether::announce(std::shared_ptr<Discovery> discovery, QStringList localAddresses,
                                   QStringList targets)
{
    QPointer<WifiTether> self(this);
    const quint16 port = network_.announcePort;
    // Asked again after each pause, since the tether may be gone or a newer discovery may have
    // taken over.
    const auto current = [&] { return self && !discovery->closed && self->discovery_ == discovery; };
    for (int round = 0; current(); ++round) {
        // New sockets in each round, so an error noted in one round does not spoil the next.
        std::unique_ptr<QUdpSocket> plain = datagramSocket(discovery);
        const std::unique_ptr<QUdpSocket> broadcast = datagramSocket(discovery);
        int sent = 0;
        int notSent = 0;
        std::optional<QString> lastError;
        bool stopped = false;
        for (const QString &local : localAddresses) {
            const QByteArray datagram = wifi::announceDatagram(local);
            for (qsizetype k = 0; k < targets.size(); ++k) {
                if (!current()) {
                    stopped = true;
                    break;
                }
                const QString &target = targets.at(k);
                const bool viaBroadcast = target.endsWith(QLatin1String(".255"));
                bool delivered = false;
                // The second try to a single address uses a fresh socket; a broadcast is repeated
                // on the same one.
                for (int attempt = 0; attempt < 2 && !delivered; ++attempt) {
                    QUdpSocket &socket = viaBroadcast ? *broadcast : *plain;
                    const qint64 written = socket.writeDatagram(datagram, QHostAddress(target), port);
                    // An accepted write is not enough: an error noted for this socket, perhaps
                    // caused by an earlier datagram, also counts as not delivered.
                    delivered = written > 0 && !discovery->sendErrors.contains(&socket);
                    if (delivered)
                        break;
                    if (written < 0)
                        lastError = socket.errorString();
                    if (!viaBroadcast) {
                        // The text is copied before the socket is replaced, because destroying the
                        // old socket removes its entry.
                        const auto recorded = discovery->sendErrors.constFind(&socket);
                        if (recorded != discovery->sendErrors.constEnd())
                            lastError = *recorded;
                        plain = datagramSocket(discovery);
                    }
                }
                if (delivered)
                    ++sent;
                else
                    ++notSent;
                // Pauses after the targets at 3, 7, 11 and so on: 256 targets take 64 pauses of 8
                // ms, about half a second for each local address.
                if (k % 4 == 3) {
                    co_await discovery->pauses.pause(kAnnounceBatchPause);
                    if (!current()) {
                        stopped = true;
                        break;
                    }
                }
            }
            if (stopped)
                break;
        }
        if (stopped)
            break;
        // The first two rounds are logged; later just rounds 10, 20 and so on, and only if
        // something was not sent. The log holds 300 lines, which a line per round would soon fill.
        if (round < 2 || (notSent > 0 && round % 10 == 0)) {
            QString line = QStringLiteral("Announced to %1 addresses").arg(sent);
            if (notSent > 0)
                line += QStringLiteral(", %1 not sent").arg(notSent);
            if (lastError)
                line += QStringLiteral(" (") + *lastError + QStringLiteral(")");
            // The tether still exists here: current() was tested after the last pause, and nothing
            // has been awaited since.
            self->addLog(line);
        }
        co_await discovery->pauses.pause(kAnnouncePause);
    }
}

} // namespace lumivare
