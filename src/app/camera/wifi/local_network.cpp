/*
 * Supplies the address and text work for finding cameras on the local network. The machine's
 * interfaces are listed, reduced to usable IPv4 addresses and turned into a list of targets and a
 * datagram for each local address; a camera's answer is then parsed into headers and a camera
 * record. Only machineInterfaces asks the system. The other functions depend on their arguments
 * alone, and no socket is opened here.
 */
#include "camera/wifi/local_network.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace lumivare::wifi {

namespace {

// Bridges and links that containers and virtual machines put on the host; a camera is never
// behind them.
const char *const kVirtualPrefixes[] = {"docker", "veth",  "virbr", "br-",    "vboxnet", "vmnet",
                                        "lxcbr",  "lxdbr", "cni",   "podman", "flannel"};

// The match is case-sensitive and by prefix: "br-12ab" is dropped, while "br0" stays, since a
// plain bridge may carry the real network.
bool isVirtualName(const QString &name)
{
    for (const char *prefix : kVirtualPrefixes)
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

bool usableAddress(const QString &text)
{
    // Text that is not an address gives a null QHostAddress, which fails the IPv4 test. Link-local
    // means 169.254.x.x, which a machine gives itself when no address was assigned.
    const QHostAddress address(text);
    return address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() && !address.isLinkLocal();
}

} // namespace

QList<InterfaceInfo> machineInterfaces()
{
    QList<InterfaceInfo> result;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        InterfaceInfo info;
        info.name = interface.name();
        info.up = flags.testFlag(QNetworkInterface::IsUp);
        info.canBroadcast = flags.testFlag(QNetworkInterface::CanBroadcast);
        info.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        info.isVirtual = interface.type() == QNetworkInterface::Virtual;
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                info.ipv4.append(entry.ip().toString());
        // Interfaces that are down or virtual are listed too; the choice is left to
        // chooseLocalIPv4.
        result.append(info);
    }
    return result;
}

QStringList chooseLocalIPv4(const QList<InterfaceInfo> &interfaces)
{
    QStringList addresses;
    for (const InterfaceInfo &interface : interfaces) {
        if (!interface.up || !interface.canBroadcast || interface.loopback || interface.isVirtual ||
            isVirtualName(interface.name))
            continue;
        for (const QString &address : interface.ipv4)
            if (usableAddress(address) && !addresses.contains(address))
                addresses.append(address);
    }
    return addresses;
}

bool sameSubnet(const QString &a, const QString &b)
{
    const qsizetype cutA = a.lastIndexOf(QLatin1Char('.'));
    const qsizetype cutB = b.lastIndexOf(QLatin1Char('.'));
    return cutA >= 0 && cutB >= 0 && a.left(cutA) == b.left(cutB);
}

QStringList announceTargets(const QStringList &localAddresses, const QStringList &remembered)
{
    QStringList targets;
    // Remembered cameras come first, so they are tried before the long sweep below. Those outside
    // the current subnets are left out.
    for (const QString &address : remembered)
        for (const QString &local : localAddresses)
            if (sameSubnet(address, local)) {
                targets.append(address);
                // Lists the address once even when two local addresses share its subnet.
                break;
            }
    targets.append(QStringLiteral("255.255.255.255"));
    for (const QString &local : localAddresses) {
        const QString prefix = local.left(local.lastIndexOf(QLatin1Char('.')) + 1);
        for (int last = 1; last <= 255; ++last)
            targets.append(prefix + QString::number(last));
    }
    return targets;
}

QByteArray announceDatagram(const QString &localAddress)
{
    // The datagram names the local address, so each local address needs its own.
    return QByteArrayLiteral("DISCOVERY * HTTP/1.1\r\nHOST: ") + localAddress.toLatin1() +
           QByteArrayLiteral("\r\nMX: 5\r\nSERVICE: PCSS/1.0\r\n");
}

QHash<QString, QString> helloHeaders(const QString &text)
{
    QHash<QString, QString> headers;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Accepts lines ending in CR LF as well as in LF alone.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // The cut is at the first colon, so a value may contain further colons. Names are put in
        // upper case because helloCamera looks them up that way: "DscPort: 15740" is found as
        // DSCPORT. If a header is repeated, the last one counts.
        headers.insert(line.left(colon).trimmed().toUpper(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

HelloCamera helloCamera(const QHash<QString, QString> &headers, const QString &remote, quint16 defaultPort)
{
    HelloCamera camera;
    camera.ip = remote;
    const QString named = headers.value(QStringLiteral("DSC"));
    // The camera's own idea of its address is kept only when it differs from where the answer came
    // from.
    if (!named.isEmpty() && named != remote)
        camera.namedHost = named;
    bool numeric = false;
    // A missing header, other text or a number above 65535, such as 70000, fails to convert; like
    // port 0, it leads to the default port.
    const ushort port = headers.value(QStringLiteral("DSCPORT")).toUShort(&numeric, 10);
    camera.port = numeric && port > 0 ? port : defaultPort;
    camera.name = headers.value(QStringLiteral("CAMERANAME"));
    return camera;
}

QStringList rememberCameraAddress(const QStringList &remembered, const QString &address, int limit)
{
    // The latest address goes to the front and is dropped from its old place: remembering B in the
    // list A, B, C gives B, A, C. The limit then cuts from the end, where the addresses used
    // longest ago stand.
    QStringList result{address};
    for (const QString &other : remembered)
        if (other != address && !result.contains(other))
            result.append(other);
    return result.mid(0, limit);
}

} // namespace lumivare::wifi
