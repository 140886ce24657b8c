#include "cloud/answer_limit.h"

namespace lumivare {

AnswerSizeLimit::AnswerSizeLimit(QNetworkReply &reply, qint64 maxBytes) : maxBytes_(maxBytes)
{
    const QPointer<QNetworkReply> target(&reply);
    const auto stop = [passed = passed_, target] {
        if (*passed || !target)
            return;
        *passed = true;
        QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    // The declared length, before any of the body has come.
    head_ = QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply, [target, maxBytes, stop] {
        if (target && target->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            stop();
    });
    // The total is the declared length (-1 without one); what has come counts the body as read.
    progress_ = QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply,
                                 [maxBytes, stop](qint64 received, qint64 total) {
                                     if (received > maxBytes || total > maxBytes)
                                         stop();
                                 });
}

AnswerSizeLimit::~AnswerSizeLimit()
{
    QObject::disconnect(head_);
    QObject::disconnect(progress_);
}

QString AnswerSizeLimit::text() const
{
    return QStringLiteral("the answer is larger than %1 MB").arg(maxBytes_ >> 20);
}

} // namespace lumivare
