// The resumable session of an upload: opened with the file's upload key, asked how far the file
// got, and, once Drive has forgotten it, the search for the file it may have completed.
#include "cloud/drive_rest/drive_rest_client.h"

#include "cloud/drive/drive_errors.h"
#include "cloud/drive/drive_uploader.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace lumivare {

namespace {

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Makes a string literal for Drive's query language. Backslashes are doubled first: in the other
// order, the one added before a quote would itself be doubled and the quote would end the literal
// early. "it's" becomes 'it\'s'.
QString quoted(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + text + u'\'';
}

} // namespace

// The digest is 64 characters for any key; with the 14 of the property's name that makes 78,
// within the limit of 124.
QString DriveRestClient::uploadProperty(const QString &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString DriveRestClient::uploadedQuery(const QString &name, const QString &uploadProperty,
                                       const std::optional<QString> &parent)
{
    // The terms are joined with "and", so a file must match all of them. Both values go into a
    // single arg() call, which does not search the inserted text for further markers.
    QStringList terms{QStringLiteral("name = ") + quoted(name),
                      QStringLiteral("appProperties has { key=%1 and value=%2 }")
                          .arg(quoted(kUploadKeyProperty), quoted(uploadProperty)),
                      QStringLiteral("trashed = false")};
    if (parent)
        terms.append(quoted(*parent) + QStringLiteral(" in parents"));
    return terms.join(QStringLiteral(" and "));
}

// Turns startSession's raw answer into a usable address or an exception, so upload never holds an
// empty one.
QCoro::Task<QString> DriveRestClient::openSession(const DriveUploadJob &job, std::optional<DriveTarget> target,
                                                  qint64 length, QString uploadProperty)
{
    QCoro::Task<DriveAnswer> starting =
        startSession(job.path, length, job.replaceId, target, job.edited, job.small, uploadProperty);
    const DriveAnswer session = co_await starting;
    check(session);
    const QString address = QString::fromUtf8(session.header("location"));
    if (address.isEmpty())
        throw DriveHttpError(QStringLiteral("Drive gave no upload address"));
    // The bytes and the bearer token go to this address: a web address, and nothing else.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
        throw DriveHttpError(QStringLiteral("Drive gave an upload address that is not a web address"));
    // Reported only after the address has passed the checks, so the job is never given an unusable
    // session to resume.
    if (job.sessionStarted)
        job.sessionStarted(DriveUploadSession{address, length});
    co_return address;
}

QCoro::Task<DriveAnswer> DriveRestClient::askStatus(QString session, qint64 length, std::optional<QString> account)
{
    QCoro::Task<QNetworkRequest> building = request(std::move(session), std::move(account));
    QNetworkRequest query = co_await building;
    query.setRawHeader("Content-Range", QStringLiteral("bytes */%1").arg(length).toLatin1());
    query.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    QCoro::Task<DriveAnswer> asking = http_.send(std::move(query), "PUT");
    DriveAnswer answer = co_await asking;
    co_return answer;
}

QCoro::Task<std::optional<QString>>
DriveRestClient::findUploaded(const DriveUploadJob &job, std::optional<DriveTarget> target, QString uploadProperty)
{
    const std::optional<QString> account = target ? target->account : std::nullopt;
    // A replacing upload writes into the file it replaces, wherever that lies.
    std::optional<QString> parent;
    if (!job.replaceId) {
        QCoro::Task<QString> finding = parentFor(target, job.edited, job.small, DriveUploader::isVideo(job.path));
        parent = co_await finding;
    }
    const QString query = uploadedQuery(QFileInfo(job.path).fileName(), uploadProperty, parent);
    // Both values are inserted by one arg() call: the encoded query is full of sequences like
    // "%20", which a second, chained call would take for place markers.
    QCoro::Task<DriveAnswer> searching = call("GET",
                                              QStringLiteral("/drive/v3/files?q=%1&fields=%2&spaces=drive")
                                                  .arg(encoded(query), encoded(QStringLiteral("files(id)"))),
                                              account);
    const DriveAnswer answer = co_await searching;
    // A failed search throws instead of returning none, since upload takes none as leave to send
    // the file again.
    check(answer);
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonValue files = document.object().value(u"files");
    if (!document.isObject() || !files.isArray())
        throw DriveHttpError(QStringLiteral("Drive sent a broken answer"));
    // The first usable id wins; every match has the same name and upload key.
    for (const QJsonValue &file : files.toArray()) {
        const QJsonValue id = file.toObject().value(u"id");
        if (id.isString() && !id.toString().isEmpty())
            co_return id.toString();
    }
    co_return std::nullopt;
}

} // namespace lumivare
