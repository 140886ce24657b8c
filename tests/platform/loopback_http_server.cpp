/*
 * Turns the byte stream of each connection into whole requests and records them in order of
 * completion. Bytes collect in a buffer per socket, because a request may arrive in pieces or
 * several may arrive at once. Each complete request is answered at once or, while holding, its
 * socket is queued until answerHeld.
 */
#include "loopback_http_server.h"

namespace lumivare::testing {

LoopbackHttpServer::LoopbackHttpServer()
{
    // No port is given, so the system picks a free one and address() reads it back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QUrl LoopbackHttpServer::address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void LoopbackHttpServer::setHolding(bool holding)
{
    holding_ = holding;
}

void LoopbackHttpServer::answerHeld()
{
    // Emptying held_ first means no request is answered twice. Sockets deleted meanwhile have
    // become null and are skipped.
    for (const QPointer<QTcpSocket> &socket : std::exchange(held_, {}))
        if (socket)
            answer(socket);
}

void LoopbackHttpServer::answer(QTcpSocket *socket)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n");
}

void LoopbackHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = buffers_[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        request.method = start.value(0);
        request.path = start.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // With the head ending at byte 50 and a body of 5, 59 bytes are needed; until then
        // everything stays buffered.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        requests_.push_back(std::move(request));
        if (holding_)
            held_.append(socket);
        else
            answer(socket);
    }
}

} // namespace lumivare::testing
