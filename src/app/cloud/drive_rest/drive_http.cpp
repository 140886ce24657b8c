/*
 * Runs one HTTP exchange with Drive as a coroutine and sorts how it ended. Both public entry
 * points feed a shared routine, one with bytes in memory and a short limit, the other with a
 * device and a long one. That routine starts the reply, guards it with a timer and a size limit,
 * waits, and then either returns status, headers and body or throws TransportFailure. A failure
 * status is still an answer here; callers pass it to checkDriveAnswer once they have dealt with
 * the statuses they expect.
 */
#include "cloud/drive_rest/drive_http.h"

#include "cloud/answer_limit.h"
#include "cloud/drive/drive_errors.h"
#include "cloud/http_exchange.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace lumivare {

namespace {

// The coroutine resumes from the reply's own signal, where Qt forbids deleting the sender
// directly, so deletion waits for the event loop.
struct DeleteLater {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Drive's calls count a broken answer as a connection that closed early.
TransportFailureKind kindOf(QNetworkReply::NetworkError error)
{
    // The client kind is one that the upload loop treats as a lost connection, so a garbled answer
    // leads to a status query instead of ending the upload.
    return error == QNetworkReply::ProtocolFailure ? TransportFailureKind::client : transportFailureKindOf(error);
}

} // namespace

QCoro::Task<DriveAnswer> DriveHttp::send(QNetworkRequest request, QByteArray method, QByteArray body)
{
    QCoro::Task<DriveAnswer> running =
        run(std::move(request), std::move(method), std::move(body), nullptr, kRequestLimit, {});
    DriveAnswer answer = co_await running;
    co_return answer;
}

// Ownership of the device leaves the unique_ptr here and passes to the reply inside run, which
// starts at once because QCoro tasks are eager.
QCoro::Task<DriveAnswer> DriveHttp::stream(QNetworkRequest request, QByteArray method, std::unique_ptr<QIODevice> body,
                                           std::function<void(qint64 sent)> sent)
{
    QCoro::Task<DriveAnswer> running =
        run(std::move(request), std::move(method), {}, body.release(), kStreamLimit, std::move(sent));
    DriveAnswer answer = co_await running;
    co_return answer;
}

QCoro::Task<DriveAnswer> DriveHttp::run(QNetworkRequest request, QByteArray method, QByteArray body, QIODevice *device,
                                        Milliseconds limit, std::function<void(qint64)> sent)
{
    // Drive answers 308 to an unfinished upload; that is an answer, not a redirect.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The query is left out, so the time-out message shows the path without its parameters.
    const QString address = request.url().toString(QUrl::RemoveQuery);
    QNetworkReply *started = nullptr;
    // A device wins over the byte array, and a GET drops the body.
    if (device)
        started = network_.sendCustomRequest(request, method, device);
    else if (method == "GET")
        started = network_.get(request);
    else
        started = network_.sendCustomRequest(request, method, body);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(started);
    if (device)
        device->setParent(started); // deleted with the reply, never before it
    if (sent)
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                         [sent](qint64 bytes, qint64) { sent(bytes); });

    // The timer's callback can outlast the reply, so it holds a pointer that turns null and its
    // own share of the flag.
    const QPointer<QNetworkReply> target(reply.get());
    const auto timedOut = std::make_shared<bool>(false);
    // Queued: the abort must not resume this coroutine from inside the timer's own callback.
    std::unique_ptr<Timer> timer = clock_.singleShot(limit, [target, timedOut] {
        if (!target || target->isFinished())
            return;
        *timedOut = true;
        // The flag is set before the abort is queued, so the resumed coroutine can tell a time-out
        // from another cancellation.
        QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
    });

    const AnswerSizeLimit sizeLimit(*reply, kMaxJsonAnswerBytes);

    co_await reply.get();
    timer.reset();

    const QNetworkReply::NetworkError error = reply->error();
    // Tested before the status: an answer cut for its size may carry a 200 and must not be
    // returned as whole.
    if (sizeLimit.passed())
        throw TransportFailure(TransportFailureKind::other, QStringLiteral("Drive: ") + sizeLimit.text());
    // Both conditions count, since the reply may end by itself between the timer firing and the
    // queued abort.
    if (*timedOut && error == QNetworkReply::OperationCanceledError)
        throw TransportFailure(TransportFailureKind::timeout,
                               QStringLiteral("Drive did not answer in time: ") + address);
    // Invalid when no HTTP status arrived, as with a refused connection; that case ends in the
    // throw at the bottom.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A failure status comes with an error code of Qt's; a good status with an error means the
    // answer broke off.
    if (status.isValid() && (error == QNetworkReply::NoError || status.toInt() >= 300)) {
        DriveAnswer answer;
        answer.status = status.toInt();
        answer.body = reply->readAll();
        // Lower-case keys match the lookup in DriveAnswer::header; a repeated name keeps its last
        // value.
        for (const QNetworkReply::RawHeaderPair &pair : reply->rawHeaderPairs())
            answer.headers.insert(pair.first.toLower(), pair.second);
        co_return answer;
    }
    throw TransportFailure(kindOf(error), reply->errorString());
}

void checkDriveAnswer(const DriveAnswer &answer, const std::function<void()> &forgetDesktopToken)
{
    if (answer.status == 401) {
        if (forgetDesktopToken)
            forgetDesktopToken();
        throw DriveAuthNeeded();
    }
    // A 403 without this exact lower-case word falls through to DriveHttpError.
    if (answer.status == 403 && answer.body.contains("insufficient"))
        throw DriveAuthNeeded();
    if (answer.status < 300)
        return;
    QString body = QString::fromUtf8(answer.body);
    // Cut after decoding, so the limit counts UTF-16 units and cannot split a UTF-8 sequence.
    if (body.size() > 200)
        body.truncate(200);
    throw DriveHttpError(QStringLiteral("Drive %1: %2").arg(answer.status).arg(body));
}

std::optional<QString> driveIdOf(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that is not JSON parses to a null document and ends here too; an id that is a number,
    // as in {"id":7}, also gives none.
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue id = document.object().value(u"id");
    if (!id.isString())
        return std::nullopt;
    return id.toString();
}

} // namespace lumivare
