/*
 * Streams one HTTP answer to disk under a stall timer and a size limit. The coroutine opens the
 * file, sends the request and then sleeps, while the reply's signals write the pieces and restart
 * the timer through a shared Transfer. On a write error or a time-out the callbacks throw nothing:
 * they note what went wrong and abort the reply, which wakes the coroutine to turn the notes into
 * one exception.
 */
#include "cloud/update/archive_download.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace lumivare {

namespace {

// A reply may still be inside its own signal delivery when the coroutine resumes, so it is deleted
// from the event loop.
struct DeleteLater {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// What the reply's handlers and the clock's timer share with the coroutine.
struct Transfer {
    explicit Transfer(const QString &path) : file(path) {}
    QFile file;
    std::unique_ptr<Timer> timer;
    bool timedOut = false;
    // Stays 0 until the answer's head arrives, which marks the head as not yet handled.
    int status = 0;
    QString writeError;
    qint64 received = 0;
    qint64 expected = 0;
};

} // namespace

QCoro::Task<> downloadToFile(QNetworkAccessManager &network, Clock &clock, QUrl url, QString path,
                             DownloadLimits limits, std::function<void(qint64, qint64)> progress)
{
    const auto transfer = std::make_shared<Transfer>(path);
    if (!transfer->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileSystemError(QStringLiteral("Could not write %1: %2").arg(path, transfer->file.errorString()));

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(network.get(request));
    const QPointer<QNetworkReply> target(reply.get());
    // Queued: the timer's callback must not finish the reply (resuming this coroutine, which
    // drops the timer) from inside the timer itself.
    const auto expire = [transfer, target] {
        if (!target || target->isFinished())
            return;
        transfer->timedOut = true;
        QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    // Each later assignment replaces this timer, so at most one deadline is running.
    transfer->timer = clock.singleShot(limits.untilHead, expire);
    const AnswerSizeLimit sizeLimit(*reply, limits.maxBytes);

    const auto take = [transfer, target, progress] {
        if (!target || !target->isOpen() || !transfer->writeError.isEmpty())
            return;
        if (transfer->status != 200) {
            target->readAll(); // an error answer's body is dropped
            return;
        }
        const QByteArray piece = target->readAll();
        if (piece.isEmpty())
            return;
        if (transfer->file.write(piece) != piece.size()) {
            transfer->writeError = transfer->file.errorString();
            QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
            return;
        }
        // With a declared length of 1000, pieces of 400 and 600 report (400, 1000) and then (1000,
        // 1000).
        transfer->received += piece.size();
        if (progress)
            progress(transfer->received, transfer->expected);
    };
    QObject::connect(
        reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [transfer, target, &clock, limits, expire] {
            if (!target || transfer->status != 0)
                return;
            transfer->status = target->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            transfer->expected = std::max<qint64>(0, target->header(QNetworkRequest::ContentLengthHeader).toLongLong());
            // An error answer's body is not written; it still has to come within the limits.
            transfer->timer = clock.singleShot(limits.betweenPieces, expire);
        });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [transfer, &clock, limits, expire, take] {
        // A late piece must not restart the clock once the abort is queued.
        if (transfer->timedOut)
            return;
        transfer->timer = clock.singleShot(limits.betweenPieces, expire);
        take();
    });

    co_await reply.get();

    // The timer's callback holds the Transfer that owns the timer; the reset breaks that cycle and
    // stops a late expiry.
    transfer->timer.reset();
    // Bytes still buffered when the reply finished are written here, so this has to precede the
    // close.
    take();
    transfer->file.close();
    reply->disconnect();
    // The specific causes are tested first: an abort after a write error or time-out, and a 404
    // too, also set reply->error(), which would hide them behind a general text.
    if (!transfer->writeError.isEmpty())
        throw FileSystemError(QStringLiteral("Could not write %1: %2").arg(path, transfer->writeError));
    if (sizeLimit.passed())
        throw NetworkError(QStringLiteral("%1 (%2)").arg(sizeLimit.text(), url.toDisplayString()));
    if (transfer->timedOut)
        throw NetworkError(QStringLiteral("the download stalled (%1)").arg(url.toDisplayString()));
    if (transfer->status != 0 && transfer->status != 200)
        throw HttpStatusError(transfer->status, url);
    if (reply->error() != QNetworkReply::NoError)
        throw NetworkError(QStringLiteral("%1 (%2)").arg(reply->errorString(), url.toDisplayString()));
    if (transfer->status == 0)
        throw NetworkError(QStringLiteral("an answer without a status (%1)").arg(url.toDisplayString()));
}

} // namespace lumivare
