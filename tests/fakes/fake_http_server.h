#pragma once

#include "net/http_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace lumivare::testing {

struct HttpRequest {
    QByteArray method;
    QString path; // percent-encoded, as sent
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
    // The body as a JSON object; empty when it is none.
    QJsonObject json() const;
};

// An answer, with the faults a test may ask for.
struct HttpReply {
    enum class Fault {
        none,
        drop,       // close the connection without answering
        dropInBody, // send the head and half the body, then close
        raw,        // send `body` as the whole answer, head included, then close
    };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    std::chrono::milliseconds headDelay{0}; // before the head
    std::chrono::milliseconds bodyDelay{0}; // between the head with half the body and the rest
    bool holdHead = false;                  // the head waits for releaseHeads()
    bool holdBody = false;                  // the rest of the body waits for releaseBodies()
    Fault fault = Fault::none;

    static HttpReply json(const QJsonObject &object, int status = 200);
    // Any text as a JSON answer (a list, null, something broken).
    static HttpReply text(const QByteArray &text, int status = 200, const QByteArray &contentType = "application/json");
    // {"error": message}
    static HttpReply error(int status, const QString &message);
    static HttpReply dropped();
    static HttpReply rawAnswer(const QByteArray &bytes);

    HttpReply &heldHead()
    {
        holdHead = true;
        return *this;
    }
    HttpReply &heldBody()
    {
        holdBody = true;
        return *this;
    }
    HttpReply &delayed(std::chrono::milliseconds beforeHead, std::chrono::milliseconds inBody = {})
    {
        headDelay = beforeHead;
        bodyDelay = inBody;
        return *this;
    }
};

class FakeHttpServer;

// One request waiting for its answer; the handler may answer at once or keep it and answer
// later (a long poll). An exchange that is never answered is closed with the server.
class HttpExchange {
public:
    HttpExchange(FakeHttpServer &server, net::HttpExchange &connection, HttpRequest request);

    const HttpRequest &request() const { return request_; }
    bool answered() const { return answered_; }
    // False once the client has gone.
    bool connected() const;
    void respond(const HttpReply &reply);

private:
    QPointer<FakeHttpServer> server_;
    QPointer<net::HttpExchange> connection_;
    HttpRequest request_;
    bool answered_ = false;
};

// The product's HTTP/1.1 server on 127.0.0.1, without its bounds, for the fakes: every answer
// closes its connection, and answers can be delayed, held back until a test releases them, cut
// or dropped.
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const std::shared_ptr<HttpExchange> &exchange)>;

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QUrl address() const; // http://127.0.0.1:port

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    int heldHeads() const { return int(heldHeads_.size()); }
    int heldBodies() const { return int(heldBodies_.size()); }
    // Sends every held head (and, unless it holds its body too, the rest of the answer).
    void releaseHeads();
    // Sends the rest of every answer whose body is held.
    void releaseBodies();

private:
    friend class HttpExchange;

    using Connection = QPointer<net::HttpExchange>;

    void accept(net::HttpExchange &connection);
    void deliver(Connection connection, HttpReply reply);
    void sendHead(Connection connection, HttpReply reply);
    void sendRest(Connection connection, HttpReply reply);
    void after(std::chrono::milliseconds delay, std::function<void()> step);

    net::HttpServer server_;
    Handler handler_;
    std::vector<std::function<void()>> heldHeads_;
    std::vector<std::function<void()>> heldBodies_;
};

} // namespace lumivare::testing
