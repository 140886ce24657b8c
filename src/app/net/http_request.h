#pragma once
// One HTTP/1.x request as our servers read it, and the parser that reads it from the bytes of a
// connection. The parser is written for peers we do not trust: the head and the body have upper
// bounds, anything outside the grammar is refused with the status to answer, and nothing it
// keeps grows past what the limits allow.

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <optional>

namespace lumivare::net {

struct HttpRequest {
    QByteArray method;                    // as sent, case kept ("GET")
    QByteArray target;                    // the origin-form target as sent ("/a%20b?x=1")
    QByteArray version;                   // "HTTP/1.1" or "HTTP/1.0"
    QMap<QByteArray, QByteArray> headers; // names in lower case; repeated fields joined by ", "
    QByteArray body;

    // The target up to its query, percent-encoded as sent ("/a%20b").
    QByteArray path() const;
    // The text after "?", percent-encoded as sent; empty when there is none.
    QByteArray query() const;
    // The first value of the query's field, percent-decoded; none when the field is missing.
    std::optional<QString> queryValue(const QString &name) const;
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
};

struct HttpLimits {
    // The request line and header fields with the blank line that ends them.
    qsizetype maxHeadBytes = 8 * 1024;
    // 0: bodies are never read; the request is complete with its head.
    qsizetype maxBodyBytes = 0;
};

// Reads one request. Feed it what the connection delivers, in pieces of any size; once it is
// complete or failed it takes nothing more (the rest of a connection is not its business).
class HttpRequestParser {
public:
    enum class State { reading, complete, failed };

    explicit HttpRequestParser(HttpLimits limits = {}) : limits_(limits) {}

    // The bytes of `data` that belong to the request are taken; the state after them.
    State feed(QByteArrayView data);

    State state() const { return state_; }
    // Once complete.
    const HttpRequest &request() const { return request_; }
    HttpRequest takeRequest() { return std::move(request_); }
    // Once failed: the status to answer (400, 413, 431, 501, 505) and why, for the log.
    int failureStatus() const { return failureStatus_; }
    const QByteArray &failureReason() const { return failureReason_; }

private:
    State fail(int status, QByteArray reason);
    State parseHead(QByteArrayView head);
    State takeBody(QByteArrayView data);

    HttpLimits limits_;
    State state_ = State::reading;
    QByteArray head_;
    qsizetype bodyLength_ = 0;
    HttpRequest request_;
    int failureStatus_ = 0;
    QByteArray failureReason_;
};

// The standard reason phrase of a status ("Not Found"); "Unknown" for one we never send.
QByteArray reasonPhrase(int status);

} // namespace lumivare::net
