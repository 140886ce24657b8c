#pragma once

#include "base/clock.h"
#include "base/errors.h"
#include "cloud/answer_limit.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroTask>

#include <optional>

class QNetworkAccessManager;

namespace lumivare {

// Why a request got no answer.
enum class TransportFailureKind {
    timeout, // a time limit passed
    socket,  // the connection could not be made (refused, no such host, network down)
    client,  // the connection closed early or the request was aborted
    secure,  // the TLS handshake failed
    other,   // any other input/output failure
};

class TransportFailure : public Error {
public:
    TransportFailure(TransportFailureKind kind, const QString &text) : Error(text), kind_(kind) {}
    TransportFailureKind kind() const { return kind_; }

private:
    TransportFailureKind kind_;
};

// The kind of a failure Qt reports for a request that got no answer.
TransportFailureKind transportFailureKindOf(QNetworkReply::NetworkError error);

// The limits of one request. Qt's own transfer time-out restarts with every byte, so these run
// on the clock instead.
struct HttpLimits {
    Milliseconds untilHead;               // from sending until the answer's head has come
    std::optional<Milliseconds> forBody;  // from the head until the answer's end; none: the
                                          // first limit covers the whole answer
    qint64 maxBody = kMaxJsonAnswerBytes; // the most bytes of the answer's body
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// Which redirects a request follows.
enum class Redirects {
    asRequested, // the request's own policy (Qt's default: any but from https to http)
    sameOrigin,  // only to the same scheme, host and port: the request's headers (a credential)
                 // never reach another server
};

// Sends the request and reads its whole answer within the limits. An answer of any status is
// given back; no answer throws TransportFailure, and so does a redirect that the rule refuses
// (TransportFailureKind::other, naming the address it led to) and an answer larger than maxBody
// (kind other, "the answer is larger than {n} MB").
QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager &network, Clock &clock, QNetworkRequest request,
                                 QByteArray method, QByteArray body, HttpLimits limits,
                                 Redirects redirects = Redirects::asRequested);

// The same scheme, host and port (a missing port counts as the scheme's own).
bool sameOrigin(const QUrl &a, const QUrl &b);

} // namespace lumivare
