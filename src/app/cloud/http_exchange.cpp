/*
 * Runs one HTTP request as a coroutine and sorts its outcome into an answer or a TransportFailure.
 * exchange() starts the reply, attaches a redirect check, a clock timer and a size limit, and
 * waits for the end. To stop a request early, a handler notes the reason in a shared Watch and
 * queues an abort; the code after the wait reads those notes to tell such an abort from a failure
 * of the network.
 */
#include "cloud/http_exchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <memory>
#include <optional>

namespace lumivare {

namespace {

// The coroutine may resume from inside the reply's own finished signal, where a plain delete would
// destroy the sender while it is still emitting.
struct DeleteLater {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// What the limits of one request share with the reply's signal handler and the clock's timer.
struct Watch {
    std::unique_ptr<Timer> timer;
    bool timedOut = false;
    bool headSeen = false;
    std::optional<QUrl> refusedRedirect;
};

// Makes a missing port comparable with a written one: an https address without a port and one with
// 443 both give 443. Other schemes without a port give -1.
int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

// Errors that Qt reports together with an answer of the server (4xx and 5xx): the answer counts.
bool isAnswerError(QNetworkReply::NetworkError error)
{
    // These are Qt's own error numbers, not HTTP statuses: a 404 answer arrives as 203 and a 500
    // answer as 401.
    const int code = int(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
           error == QNetworkReply::ProtocolInvalidOperationError; // Qt's name for a 400 answer
}

QNetworkReply *start(QNetworkAccessManager &network, const QNetworkRequest &request, const QByteArray &method,
                     const QByteArray &body)
{
    if (method == "GET")
        return network.get(request);
    if (method == "POST")
        return network.post(request, body);
    return network.sendCustomRequest(request, method, body);
}

} // namespace

TransportFailureKind transportFailureKindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return TransportFailureKind::timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return TransportFailureKind::socket;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::OperationCanceledError:
        return TransportFailureKind::client;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportFailureKind::secure;
    default:
        return TransportFailureKind::other;
    }
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

QCoro::Task<HttpAnswer> exchange(QNetworkAccessManager &network, Clock &clock, QNetworkRequest request,
                                 QByteArray method, QByteArray body, HttpLimits limits, Redirects redirects)
{
    // Under this policy Qt holds a redirect back until redirectAllowed is emitted, so the handler
    // below has to allow or abort each one.
    if (redirects == Redirects::sameOrigin)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(start(network, request, method, body));
    const QPointer<QNetworkReply> target(reply.get());
    const auto watch = std::make_shared<Watch>();
    if (redirects == Redirects::sameOrigin) {
        // Every hop is compared with the first address, not with the previous hop, and a relative
        // target is resolved against it first.
        const QUrl origin = request.url();
        QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [watch, target, origin](const QUrl &to) {
            if (!target)
                return;
            if (sameOrigin(origin, origin.resolved(to))) {
                emit target->redirectAllowed();
                return;
            }
            watch->refusedRedirect = origin.resolved(to);
            QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
        });
    }
    // The abort is queued: the timer's callback must not finish the reply (and so resume this
    // coroutine, which drops the timer) from inside the timer itself.
    const auto expire = [watch, target] {
        if (!target || target->isFinished())
            return;
        watch->timedOut = true;
        QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    watch->timer = clock.singleShot(limits.untilHead, expire);
    const AnswerSizeLimit sizeLimit(*reply, limits.maxBody);
    const QMetaObject::Connection headConnection =
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [watch, &clock, limits, expire] {
            // The signal can come more than once; headSeen keeps a repeat from starting the body's
            // time afresh. Without forBody the first timer stays: with 10 s until the head, the
            // whole answer has 10 s.
            if (watch->headSeen || watch->timedOut)
                return;
            watch->headSeen = true;
            if (limits.forBody)
                watch->timer = clock.singleShot(*limits.forBody, expire);
        });

    co_await reply.get();

    // The reply outlives this coroutine until its deferred deletion, while the handler holds the
    // clock by reference, so the handler is taken off first.
    QObject::disconnect(headConnection);
    watch->timer.reset();
    const QNetworkReply::NetworkError error = reply->error();
    // The limits come before Qt's own error: an abort made here ends as OperationCanceledError,
    // which the general mapping at the end would report as client.
    if (sizeLimit.passed())
        throw TransportFailure(TransportFailureKind::other, sizeLimit.text());
    // The flag alone is not enough: the reply can finish between the queueing of the abort and its
    // run, and then its real result counts.
    if (watch->timedOut && error == QNetworkReply::OperationCanceledError)
        throw TransportFailure(TransportFailureKind::timeout, QStringLiteral("no answer in time"));
    // Only scheme, host and port go into the text, since the rest of a redirect's address can
    // carry credentials.
    if (watch->refusedRedirect)
        throw TransportFailure(TransportFailureKind::other,
                               QStringLiteral("sent on to another server: ") +
                                   watch->refusedRedirect->toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                                    QUrl::RemoveQuery | QUrl::RemoveFragment));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt also reports failures of its own after a good status (a body it cannot decompress):
    // only an error status with its error code counts as the server's answer.
    if (status.isValid() && (error == QNetworkReply::NoError || (status.toInt() >= 400 && isAnswerError(error))))
        co_return HttpAnswer{status.toInt(), reply->readAll()};
    if (error == QNetworkReply::NoError)
        throw TransportFailure(TransportFailureKind::other, QStringLiteral("an answer without a status"));
    throw TransportFailure(transportFailureKindOf(error), reply->errorString());
}

} // namespace lumivare
