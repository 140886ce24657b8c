#pragma once
// Where the customer screen listens and how it sees the network. The program takes the
// defaults; tests bind 127.0.0.1, pretend requests come from elsewhere, list interfaces of
// their own and render without the engine.

#include "engine/model/adjustments.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace lumivare {

struct BoothScreenSetup {
    using Renderer = std::function<QCoro::Task<QByteArray>(QString path, Adjustments adjustments, int longSide)>;

    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    // Taken when free; else the system picks one.
    quint16 port = 8080;
    // The address a request counts as coming from, given its connection's; none: that one.
    std::function<QHostAddress(const QHostAddress &connection)> peer = {};
    // The computer's interface addresses; none: those of the interfaces that are up.
    std::function<QList<QHostAddress>()> interfaces = {};
    // The JPEG preview of a photo with its edits; none: the engine's background rendering.
    Renderer render = {};
};

} // namespace lumivare
