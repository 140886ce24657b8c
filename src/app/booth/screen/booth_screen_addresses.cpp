// The address rules of the customer screen: which peers count as local, and which of this
// computer's addresses the screen's URL names.
#include "booth/screen/booth_screen.h"

#include <QAbstractSocket>

namespace lumivare {

// The rank serves twice: having one at all lets a peer in through isLocal(), and a lower one wins
// when lanAddress() chooses.
std::optional<int> BoothScreen::privateRank(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4); // IPv4-mapped IPv6 addresses too
    if (isIPv4) {
        const quint32 first = ipv4 >> 24;
        // For first octet 172 and second octet 20 the rank is 2; with second octet 32 the address
        // is outside the range and has none.
        const quint32 second = (ipv4 >> 16) & 0xFF;
        if (first == 192 && second == 168)
            return 0;
        if (first == 10)
            return 1;
        if (first == 172 && second >= 16 && second <= 31)
            return 2;
        if (first == 169 && second == 254)
            return 3;
        if (first == 127)
            return 4;
        return std::nullopt;
    }
    // Of the IPv6 addresses only loopback and link-local get a rank.
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        if (address.isLoopback())
            return 4;
        if (address.isLinkLocal())
            return 3;
    }
    return std::nullopt;
}

std::optional<QString> BoothScreen::lanAddress(const QList<QHostAddress> &addresses)
{
    std::optional<QHostAddress> best;
    int bestRank = 0;
    for (const QHostAddress &address : addresses) {
        // Loopback and link-local have ranks as peers, but are no use in a URL meant for other
        // devices.
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() || address.isLinkLocal())
            continue;
        const std::optional<int> rank = privateRank(address);
        // Strictly lower, so the first of equals stays: ranks 1, 0, 0 choose the second address.
        if (rank && (!best || *rank < bestRank)) {
            best = address;
            bestRank = *rank;
        }
    }
    if (!best)
        return std::nullopt;
    return best->toString();
}

} // namespace lumivare
