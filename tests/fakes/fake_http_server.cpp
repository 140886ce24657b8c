#include "fakes/fake_http_server.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

namespace lumivare::testing {

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool splitsBody(const HttpReply &reply)
{
    return reply.holdBody || reply.bodyDelay.count() > 0 || reply.fault == HttpReply::Fault::dropInBody;
}

} // namespace

QJsonObject HttpRequest::json() const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object() : QJsonObject();
}

HttpReply HttpReply::json(const QJsonObject &object, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

HttpReply HttpReply::text(const QByteArray &text, int status, const QByteArray &contentType)
{
    HttpReply reply;
    reply.status = status;
    reply.body = text;
    reply.contentType = contentType;
    return reply;
}

HttpReply HttpReply::error(int status, const QString &message)
{
    return json(QJsonObject{{"error", message}}, status);
}

HttpReply HttpReply::dropped()
{
    HttpReply reply;
    reply.fault = Fault::drop;
    return reply;
}

HttpReply HttpReply::rawAnswer(const QByteArray &bytes)
{
    HttpReply reply;
    reply.fault = Fault::raw;
    reply.body = bytes;
    return reply;
}

HttpExchange::HttpExchange(FakeHttpServer &server, QTcpSocket *socket, HttpRequest request)
    : server_(&server), socket_(socket), request_(std::move(request))
{
}

bool HttpExchange::connected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void HttpExchange::respond(const HttpReply &reply)
{
    if (answered_)
        return;
    answered_ = true;
    if (server_ && socket_)
        server_->deliver(socket_, reply);
}

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
}

FakeHttpServer::~FakeHttpServer()
{
    heldHeads_.clear();
    heldBodies_.clear();
    server_.close();
    // The connections go first, while the state their handlers use is still there.
    for (QTcpSocket *socket : server_.findChildren<QTcpSocket *>()) {
        socket->disconnect(this);
        delete socket;
    }
}

bool FakeHttpServer::listen(quint16 port)
{
    return server_.listen(QHostAddress::LocalHost, port);
}

quint16 FakeHttpServer::port() const
{
    return server_.serverPort();
}

QUrl FakeHttpServer::address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void FakeHttpServer::accept()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        buffers_.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeHttpServer::readFrom(QTcpSocket *socket)
{
    const auto it = buffers_.find(socket);
    if (it == buffers_.end()) {
        socket->readAll(); // one request per connection: anything after it is ignored
        return;
    }
    QByteArray &buffer = *it;
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    HttpRequest request;
    request.method = requestLine.value(0);
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    request.path = target.path(QUrl::FullyEncoded);
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    buffers_.erase(it);

    auto exchange = std::make_shared<HttpExchange>(*this, socket, std::move(request));
    if (handler_)
        handler_(exchange);
    else
        exchange->respond(HttpReply::error(404, QStringLiteral("nothing is served here")));
}

void FakeHttpServer::after(std::chrono::milliseconds delay, std::function<void()> step)
{
    if (delay.count() <= 0)
        step();
    else
        QTimer::singleShot(delay, this, std::move(step));
}

void FakeHttpServer::deliver(QPointer<QTcpSocket> socket, HttpReply reply)
{
    if (!socket)
        return;
    if (reply.fault == HttpReply::Fault::drop) {
        socket->abort();
        return;
    }
    if (reply.fault == HttpReply::Fault::raw) {
        socket->write(reply.body);
        socket->disconnectFromHost();
        return;
    }
    after(reply.headDelay, [this, socket, reply] {
        if (reply.holdHead)
            heldHeads_.push_back([this, socket, reply] { sendHead(socket, reply); });
        else
            sendHead(socket, reply);
    });
}

void FakeHttpServer::sendHead(QPointer<QTcpSocket> socket, HttpReply reply)
{
    if (!socket)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!splitsBody(reply)) {
        socket->write(head + reply.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head + reply.body.left(reply.body.size() / 2));
    socket->flush();
    if (reply.fault == HttpReply::Fault::dropInBody) {
        socket->disconnectFromHost(); // the client sees the answer end early
        return;
    }
    if (reply.holdBody)
        heldBodies_.push_back([this, socket, reply] { sendRest(socket, reply); });
    else
        after(reply.bodyDelay, [this, socket, reply] { sendRest(socket, reply); });
}

void FakeHttpServer::sendRest(QPointer<QTcpSocket> socket, HttpReply reply)
{
    if (!socket)
        return;
    socket->write(reply.body.mid(reply.body.size() / 2));
    socket->disconnectFromHost();
}

void FakeHttpServer::releaseHeads()
{
    auto held = std::exchange(heldHeads_, {});
    for (const auto &step : held)
        step();
}

void FakeHttpServer::releaseBodies()
{
    auto held = std::exchange(heldBodies_, {});
    for (const auto &step : held)
        step();
}

} // namespace lumivare::testing
