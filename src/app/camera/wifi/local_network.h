#pragma once
// The local-network side of Wi-Fi tethering: which addresses of this computer the camera can
// reach, where the announce goes, the announce datagram and the camera's hello.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumivare::wifi {

// What the address choice needs to know of one network interface.
struct InterfaceInfo {
    QString name;
    bool up = false;
    bool canBroadcast = false;
    bool loopback = false;
    bool isVirtual = false; // the system reports it as a virtual interface
    QStringList ipv4;       // its IPv4 addresses, dotted
};

// The machine's interfaces as the address choice sees them.
QList<InterfaceInfo> machineInterfaces();

// The IPv4 addresses a camera on the same Wi-Fi network or hotspot can reach, in interface
// order: interfaces that are up and broadcast-capable, neither loopback nor one of the virtual
// bridges of containers and virtual machines (docker0, veth*, virbr*, ...); loopback and
// link-local addresses left out.
QStringList chooseLocalIPv4(const QList<InterfaceInfo> &interfaces);

// True when the dotted addresses agree up to their last "." (a /24 comparison on the text).
bool sameSubnet(const QString &a, const QString &b);

// Where the announce goes, in order: the remembered camera addresses on the /24 of a local
// address, "255.255.255.255", then every address 1..255 of each local address's /24.
QStringList announceTargets(const QStringList &localAddresses, const QStringList &remembered);

// "DISCOVERY * HTTP/1.1" naming the local address as HOST.
QByteArray announceDatagram(const QString &localAddress);

// The header lines of the camera's hello: keys trimmed and in upper case, values trimmed, a
// later line replacing an earlier one; lines without ":" are skipped.
QHash<QString, QString> helloHeaders(const QString &text);

// The camera that a hello describes, called from `remote`. The address is always the one the
// call-back came from: a "DSC" header naming another host is not followed. The port is "DSCPORT"
// when it is a decimal port number, else the default.
struct HelloCamera {
    QString ip;
    QString name; // empty when the hello names none
    quint16 port = 0;
    QString namedHost; // the "DSC" header when it names another host than `remote`, else empty
};
HelloCamera helloCamera(const QHash<QString, QString> &headers, const QString &remote, quint16 defaultPort);

// The remembered camera addresses after a call-back from `address`: it first, then the others
// without repeats, at most `limit`.
QStringList rememberCameraAddress(const QStringList &remembered, const QString &address, int limit = 4);

} // namespace lumivare::wifi
