/*
 * Turns each request that the wrapped net::HttpServer reports into a shared HttpExchange for the
 * test's handler, and plays the handler's reply back with the faults it asks for. A reply runs
 * from respond() through deliver() and sendHead() to sendRest(), and may pause before the head or
 * halfway through the body. Paused steps sit in a timer or in the two held lists until a test
 * releases them. The connection may disappear during a pause, so it travels as a QPointer and is
 * checked again at each stage.
 */
#include "fakes/fake_http_server.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTimer>

namespace lumivare::testing {

namespace {

bool splitsBody(const HttpReply &reply)
{
    return reply.holdBody || reply.bodyDelay.count() > 0 || reply.fault == HttpReply::Fault::dropInBody;
}

// The fakes take what the clients under test send, however large or slow.
net::HttpServer::Options unbounded()
{
    net::HttpServer::Options options;
    // The cast comes before the shift because 1 << 34 (16 GiB) does not fit in a 32-bit int.
    options.limits = {.maxHeadBytes = 1024 * 1024, .maxBodyBytes = qsizetype(1) << 34};
    options.headTimeout = std::chrono::milliseconds(0);
    options.lingerTimeout = std::chrono::milliseconds(0);
    options.maxConnections = 0;
    return options;
}

HttpRequest requestOf(const net::HttpRequest &request)
{
    HttpRequest converted;
    converted.method = request.method;
    // Splits the target while keeping its escapes: "/files/a%20b?x=1" gives the path
    // "/files/a%20b" and the query x=1, so handlers compare against the encoded form.
    const QUrl target(QString::fromLatin1(request.target));
    converted.path = target.path(QUrl::FullyEncoded);
    converted.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    converted.headers = request.headers;
    converted.body = request.body;
    return converted;
}

} // namespace

QJsonObject HttpRequest::json() const
{
    // Broken JSON parses to a null document, so it ends up as an empty object just as a list does.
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

HttpExchange::HttpExchange(FakeHttpServer &server, net::HttpExchange &connection, HttpRequest request)
    : server_(&server), connection_(&connection), request_(std::move(request))
{
}

bool HttpExchange::connected() const
{
    return connection_ && connection_->connected();
}

void HttpExchange::respond(const HttpReply &reply)
{
    // Only the first reply counts, and it uses up the exchange even if the connection has already
    // gone.
    if (answered_)
        return;
    answered_ = true;
    if (server_ && connection_)
        server_->deliver(connection_, reply);
}

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent), server_(unbounded())
{
    server_.setHandler([this](net::HttpExchange &connection) { accept(connection); });
}

FakeHttpServer::~FakeHttpServer()
{
    // Discards the held steps without running them, so those answers are never completed.
    heldHeads_.clear();
    heldBodies_.clear();
    // The connections go first, while the state their handlers use is still there.
    server_.close();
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

void FakeHttpServer::accept(net::HttpExchange &connection)
{
    // Shared ownership lets a handler keep the exchange after returning and answer it later.
    auto exchange = std::make_shared<HttpExchange>(*this, connection, requestOf(connection.request()));
    if (handler_)
        handler_(exchange);
    else
        exchange->respond(HttpReply::error(404, QStringLiteral("nothing is served here")));
}

void FakeHttpServer::after(std::chrono::milliseconds delay, std::function<void()> step)
{
    // Without a delay the step runs before this returns, not on a later turn of the event loop. A
    // delayed step has this object as its context, so it is cancelled if the server is destroyed
    // first.
    if (delay.count() <= 0)
        step();
    else
        QTimer::singleShot(delay, this, std::move(step));
}

void FakeHttpServer::deliver(Connection connection, HttpReply reply)
{
    if (!connection)
        return;
    // Both faults are settled before any pause, so headDelay and holdHead have no effect on them.
    if (reply.fault == HttpReply::Fault::drop) {
        connection->abort();
        return;
    }
    if (reply.fault == HttpReply::Fault::raw) {
        connection->writeRaw(reply.body);
        connection->end();
        return;
    }
    // The delay runs first, so heldHeads() counts a reply only once its headDelay has passed.
    after(reply.headDelay, [this, connection, reply] {
        if (reply.holdHead)
            heldHeads_.push_back([this, connection, reply] { sendHead(connection, reply); });
        else
            sendHead(connection, reply);
    });
}

void FakeHttpServer::sendHead(Connection connection, HttpReply reply)
{
    if (!connection)
        return;
    // The length announced is that of the whole body even when only half is sent, which is how a
    // client can tell that a dropInBody answer was cut short.
    const net::HttpHeaders fields{{"Content-Type", reply.contentType},
                                  {"Content-Length", QByteArray::number(reply.body.size())}};
    if (!splitsBody(reply)) {
        connection->beginResponse(reply.status, fields);
        connection->write(reply.body);
        connection->end();
        return;
    }
    connection->beginResponse(reply.status, fields);
    connection->write(reply.body.left(reply.body.size() / 2));
    connection->flush();
    if (reply.fault == HttpReply::Fault::dropInBody) {
        connection->end(); // the client sees the answer end early
        return;
    }
    // A held body ignores bodyDelay.
    if (reply.holdBody)
        heldBodies_.push_back([this, connection, reply] { sendRest(connection, reply); });
    else
        after(reply.bodyDelay, [this, connection, reply] { sendRest(connection, reply); });
}

void FakeHttpServer::sendRest(Connection connection, HttpReply reply)
{
    if (!connection)
        return;
    // Must split at the same point as sendHead(): of 5 bytes, 2 went out with the head and 3
    // follow here.
    connection->write(reply.body.mid(reply.body.size() / 2));
    connection->end();
}

void FakeHttpServer::releaseHeads()
{
    // Emptying the list first keeps the loop valid if a step leads to another answer being held;
    // that one waits for the next release.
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
