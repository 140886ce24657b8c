#pragma once
// A small HTTP/1.1 server on a TCP port: one request per connection, every answer closing its
// connection (a streamed answer closes when it ends). Any device that reaches the port may talk
// to it, so it keeps bounds: the request head is limited in size and must arrive within a time
// limit, bodies are read only up to a limit, and there is a cap on open connections.
// Everything runs on the thread that owns the server (the UI thread).

#include "base/clock.h"
#include "net/http_request.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace lumivare::net {

// Extra header fields of an answer, in the order they are written.
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

class HttpServer;

// One connection with its one request and the answer to it. It lives as long as its
// connection; a handler that answers later keeps a QPointer to it.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    ~HttpExchange() override;

    // Complete once the handler is called.
    const HttpRequest &request() const { return request_; }
    QHostAddress peerAddress() const { return peer_; }
    bool isHead() const { return request_.method == "HEAD"; }
    // False once the connection has ended.
    bool connected() const;
    // The head of an answer has been written.
    bool answered() const { return answered_; }

    // The whole answer: the status, Content-Type, the extra fields, Content-Length and
    // "Connection: close", then the body (none for HEAD), then the connection is closed.
    void respond(int status, const QByteArray &contentType, const QByteArray &body, const HttpHeaders &headers = {});
    // The head of an answer whose body follows by write: the fields as given and
    // "Connection: close". A second head is never written.
    void beginResponse(int status, const HttpHeaders &headers);
    // Body bytes of a begun answer (left out for HEAD); false when the connection cannot take them.
    bool write(const QByteArray &bytes);
    // Bytes as they stand, head included, for a peer that answers in a form of its own.
    bool writeRaw(const QByteArray &bytes);
    // Caps what the system buffers of this connection's unsent bytes (a stream's latency).
    void limitSendBuffer(int bytes);
    // Hands what is buffered to the system without waiting.
    void flush();
    // Written but not yet taken by the system.
    qint64 bytesPending() const;
    // Closes the connection once what was written has gone out (or is cut after the linger time).
    void end();
    // Cuts the connection now.
    void abort();

signals:
    // The connection has ended: the peer went, a write failed, end or abort, or the server
    // closed. Emitted once; the exchange is deleted from the event loop afterwards.
    void closed();

private:
    friend class HttpServer;
    HttpExchange(HttpServer &server, QTcpSocket *socket);

    void readRequest();
    void later(void (HttpExchange::*step)());
    void headTimedOut();
    void refuse(int status);
    void finish();

    HttpServer &server_;
    QPointer<QTcpSocket> socket_;
    QHostAddress peer_;
    HttpRequestParser parser_;
    HttpRequest request_;
    std::unique_ptr<Timer> timer_;
    bool delivered_ = false;
    bool answered_ = false;
    bool ending_ = false;
    bool finished_ = false;
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    struct Options {
        HttpLimits limits{};
        // The whole request head must be in within this time; 0: no limit.
        Milliseconds headTimeout{10000};
        // How long an ended connection may take to send what is left; 0: no limit.
        Milliseconds lingerTimeout{30000};
        // Connections beyond this many are cut at once; 0: no cap.
        int maxConnections = 16;
    };
    // Called once per connection, when its request is complete. An exchange the handler leaves
    // unanswered stays open until it is answered, its peer goes or the server closes.
    using Handler = std::function<void(HttpExchange &exchange)>;

    explicit HttpServer(Options options, Clock &clock = Clock::system(), QObject *parent = nullptr);
    // Cuts every connection.
    ~HttpServer() override;

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // False when the address and port cannot be bound; serverError and errorString say why.
    bool listen(const QHostAddress &address, quint16 port);
    bool isListening() const;
    quint16 serverPort() const;
    QHostAddress serverAddress() const;
    QAbstractSocket::SocketError serverError() const;
    QString errorString() const;
    int connectionCount() const { return int(exchanges_.size()); }

    // Stops listening and cuts every connection, a streamed answer included.
    void close();

private:
    friend class HttpExchange;

    void accept();
    void deliver(HttpExchange &exchange);
    void forget(HttpExchange *exchange);

    Options options_;
    Clock &clock_;
    QTcpServer *server_;
    Handler handler_;
    QList<HttpExchange *> exchanges_;
};

} // namespace lumivare::net
