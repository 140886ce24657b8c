#pragma once
// A TCP client that sends bytes as they stand and keeps everything the server sends back.

#include "support/event_loop.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

namespace lumivare::testing {

class RawClient {
public:
    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { received_ += socket_.readAll(); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] {
            if (socket_.isOpen())
                received_ += socket_.readAll();
            closed_ = true;
        });
        socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        processEventsUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; });
    }

    void send(const QByteArray &bytes)
    {
        socket_.write(bytes);
        socket_.flush();
    }
    // Until the server has closed the connection; false when it has not within the time.
    bool waitClosed(int timeoutMs = 5000)
    {
        return processEventsUntil([this] { return closed_; }, timeoutMs);
    }
    bool waitFor(qsizetype bytes, int timeoutMs = 5000)
    {
        return processEventsUntil([this, bytes] { return received_.size() >= bytes || closed_; }, timeoutMs);
    }

    bool closed() const { return closed_; }
    const QByteArray &received() const { return received_; }
    QTcpSocket &socket() { return socket_; }

private:
    QTcpSocket socket_;
    QByteArray received_;
    bool closed_ = false;
};

} // namespace lumivare::testing
