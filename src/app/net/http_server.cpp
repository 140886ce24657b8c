/*
 * Accepts TCP connections and carries each one from its first bytes to its close. HttpServer wraps
 * an accepted socket in an HttpExchange, which feeds the parser until the request is complete,
 * hands itself to the handler and writes the answer. An answer goes through beginResponse, write
 * and end in that order, with respond doing all three. However a connection ends, finish takes it
 * off the server's list, emits closed() and leaves deletion to the event loop. One timer slot
 * serves first the head's time limit, then the linger time after end.
 */
#include "net/http_server.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace lumivare::net {

namespace {

// What the connection buffers of a peer's bytes before we take them; a peer that sends faster
// than we parse waits in its own buffers, not in ours.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// A line break inside a name or value would end the field early and let the rest read as another
// field or as body, so beginResponse leaves such a field out whole.
bool isSafeField(const QByteArray &text)
{
    return !text.contains('\r') && !text.contains('\n');
}

} // namespace

HttpExchange::HttpExchange(HttpServer &server, QTcpSocket *socket)
    : server_(server), socket_(socket), peer_(socket->peerAddress()), parser_(server.options_.limits)
{
    // The socket came as a child of the QTcpServer; from here it is deleted with the exchange.
    socket->setParent(this);
    socket->setReadBufferSize(kReadBufferBytes);
    connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::readRequest);
    connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::finish);
    connect(socket, &QTcpSocket::errorOccurred, this, [this] { abort(); });
    if (server.options_.headTimeout.count() > 0)
        timer_ = server.clock_.singleShot(server.options_.headTimeout, [this] { later(&HttpExchange::headTimedOut); });
    // Bytes that came with the connection are read from the event loop, once the server knows it.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpExchange::readRequest, Qt::QueuedConnection);
}

HttpExchange::~HttpExchange()
{
    timer_.reset();
    if (socket_) {
        // Disconnect first: abort() makes the socket emit disconnected, which would run finish on
        // an object being destroyed.
        socket_->disconnect(this);
        socket_->abort();
    }
    if (!finished_)
        server_.forget(this);
}

// A closing socket is no longer in ConnectedState, so this turns false after end even while the
// last bytes are still going out.
bool HttpExchange::connected() const
{
    return !finished_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void HttpExchange::readRequest()
{
    // finished_ is checked each round because refuse or the handler may end the exchange inside
    // the loop; deleteLater keeps the object alive until the loop returns.
    while (socket_ && socket_->bytesAvailable() > 0 && !finished_) {
        const QByteArray chunk = socket_->read(kReadBufferBytes);
        // One request per connection: whatever follows it (an unread body included) is dropped.
        if (delivered_ || parser_.state() != HttpRequestParser::State::reading)
            continue;
        switch (parser_.feed(chunk)) {
        case HttpRequestParser::State::reading:
            break;
        case HttpRequestParser::State::failed:
            // request_ is still empty here, so isHead is false and the refusal carries its body
            // whatever the method was.
            refuse(parser_.failureStatus());
            break;
        case HttpRequestParser::State::complete:
            timer_.reset();
            request_ = parser_.takeRequest();
            // Set before the handler runs, so bytes read from now on are dropped and the handler
            // is not called twice.
            delivered_ = true;
            server_.deliver(*this);
            break;
        }
    }
}

void HttpExchange::later(void (HttpExchange::*step)())
{
    // A timer's callback must not destroy its own timer, and every step ends or replaces it.
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
}

void HttpExchange::headTimedOut()
{
    // The step was queued when the timer fired, so the request may have been completed or answered
    // since.
    if (!delivered_ && !answered_)
        refuse(408);
}

void HttpExchange::refuse(int status)
{
    respond(status, "text/plain; charset=utf-8", reasonPhrase(status));
}

void HttpExchange::respond(int status, const QByteArray &contentType, const QByteArray &body,
                           const HttpHeaders &headers)
{
    if (answered_)
        return;
    HttpHeaders fields{{"Content-Type", contentType}};
    fields += headers;
    // Counts the body even for HEAD, where write drops it: "Not found" gives 9 either way.
    fields.append({"Content-Length", QByteArray::number(body.size())});
    beginResponse(status, fields);
    write(body);
    end();
}

void HttpExchange::beginResponse(int status, const HttpHeaders &headers)
{
    if (answered_)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &[name, value] : headers) {
        if (isSafeField(name) && isSafeField(value))
            head += name + ": " + value + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    writeRaw(head);
}

bool HttpExchange::write(const QByteArray &bytes)
{
    // Needs a head written before it and no end yet. Dropped HEAD bytes still count as success, so
    // a streaming handler needs no case of its own.
    if (!answered_ || !connected() || ending_)
        return false;
    if (isHead() || bytes.isEmpty())
        return true;
    return writeRaw(bytes);
}

bool HttpExchange::writeRaw(const QByteArray &bytes)
{
    // Set even when the connection is gone, so a later respond or beginResponse does nothing.
    answered_ = true;
    if (!connected() || ending_)
        return false;
    return socket_->write(bytes) == bytes.size();
}

void HttpExchange::limitSendBuffer(int bytes)
{
    if (connected())
        socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, bytes);
}

void HttpExchange::flush()
{
    if (connected())
        socket_->flush();
}

qint64 HttpExchange::bytesPending() const
{
    return socket_ ? socket_->bytesToWrite() : 0;
}

void HttpExchange::end()
{
    if (finished_ || ending_)
        return;
    // Refuses further writes while the socket sends what it holds.
    ending_ = true;
    timer_.reset();
    // Set before disconnectFromHost, which may run finish at once when nothing is left to send;
    // finish then clears this timer too.
    if (server_.options_.lingerTimeout.count() > 0)
        timer_ = server_.clock_.singleShot(server_.options_.lingerTimeout, [this] { later(&HttpExchange::abort); });
    if (socket_)
        socket_->disconnectFromHost();
    if (!socket_ || socket_->state() == QAbstractSocket::UnconnectedState)
        finish();
}

void HttpExchange::abort()
{
    if (finished_)
        return;
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    finish();
}

void HttpExchange::finish()
{
    if (finished_)
        return;
    // Set first, so a closed() slot that calls end or abort returns at once and the destructor
    // does not call forget again.
    finished_ = true;
    timer_.reset();
    server_.forget(this);
    emit closed();
    deleteLater();
}

HttpServer::HttpServer(Options options, Clock &clock, QObject *parent)
    : QObject(parent), options_(options), clock_(clock), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

HttpServer::~HttpServer()
{
    // Exchanges waiting for deletion may outlive the server; being finished, they no longer touch
    // it.
    close();
}

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return server_->listen(address, port);
}

bool HttpServer::isListening() const
{
    return server_->isListening();
}

quint16 HttpServer::serverPort() const
{
    return server_->serverPort();
}

QHostAddress HttpServer::serverAddress() const
{
    return server_->serverAddress();
}

QAbstractSocket::SocketError HttpServer::serverError() const
{
    return server_->serverError();
}

QString HttpServer::errorString() const
{
    return server_->errorString();
}

void HttpServer::close()
{
    server_->close();
    // Works on a copy, since each abort removes its exchange from exchanges_ through forget.
    const QList<HttpExchange *> open = exchanges_;
    for (HttpExchange *exchange : open)
        exchange->abort();
}

void HttpServer::accept()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // An ended exchange that is still sending keeps its place until finish. With a cap of 16,
        // the 17th connection is cut without an answer.
        if (options_.maxConnections > 0 && exchanges_.size() >= options_.maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        exchanges_.append(new HttpExchange(*this, socket));
    }
}

void HttpServer::deliver(HttpExchange &exchange)
{
    if (handler_)
        handler_(exchange);
    else
        exchange.respond(404, "text/plain; charset=utf-8", "Not found");
}

void HttpServer::forget(HttpExchange *exchange)
{
    exchanges_.removeOne(exchange);
}

} // namespace lumivare::net
