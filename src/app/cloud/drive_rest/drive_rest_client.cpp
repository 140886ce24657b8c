// Requests, resumable uploads and link sharing of the Drive REST client.
#include "cloud/drive_rest/drive_rest_client.h"

#include "cloud/drive/drive_errors.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/drive_rest/drive_mime.h"
#include "cloud/http_exchange.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

namespace lumivare {

namespace {

QByteArray jsonBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Escapes everything but unreserved characters, so a "/" inside an id becomes "%2F" and cannot
// change the request's path. The result is plain ASCII, which makes the Latin-1 conversion
// lossless.
QString encoded(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The offset after the last byte that a "range" header ("bytes=0-999") reports; 0 without one.
qint64 resumeOffset(const DriveAnswer &answer)
{
    const QByteArray range = answer.header("range");
    // For "bytes=0-999" the last dash is at index 7 and the text after it is "999", so the next
    // byte to send is 1000. A value that does not parse gives 0, which means sending from the
    // start.
    const qsizetype dash = range.lastIndexOf('-');
    if (dash < 0)
        return 0;
    bool ok = false;
    const qint64 last = range.mid(dash + 1).trimmed().toLongLong(&ok);
    return ok && last >= 0 ? last + 1 : 0;
}

// Drive no longer knows the upload session (it ended long ago, or was never completed).
bool sessionGone(int status)
{
    return status == 404 || status == 410;
}

// True for failures after which Drive may hold part of the file, or all of it. upload then asks
// for the session's status; the other kinds are thrown on to its caller.
bool connectionLost(const TransportFailure &failure)
{
    switch (failure.kind()) {
    case TransportFailureKind::timeout:
    case TransportFailureKind::socket:
    case TransportFailureKind::client:
        return true;
    case TransportFailureKind::secure:
    case TransportFailureKind::other:
        break;
    }
    return false;
}

} // namespace

// Members are initialised in the order the header declares them: ownNetwork_ has to come before
// network_, which may refer to it, and network_ before http_, which keeps a reference. A manager
// passed in stays the caller's and must outlive the client.
DriveRestClient::DriveRestClient(Clock &clock, DriveRestSettings settings, QNetworkAccessManager *network)
    : clock_(clock), settings_(std::move(settings)),
      ownNetwork_(network ? nullptr : std::make_unique<QNetworkAccessManager>()),
      network_(network ? *network : *ownNetwork_), http_(network_, clock_)
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and destroying the
// unique_ptr needs the complete type.
DriveRestClient::~DriveRestClient() = default;

// Takes either an API path starting with "/" or a full address, such as the one of an upload
// session, and adds the bearer token to both. The token is asked for anew on each request, so a
// long upload does not depend on the one it began with.
QCoro::Task<QNetworkRequest> DriveRestClient::request(QString address, std::optional<QString> account)
{
    // Until bind() has supplied a token source there is nothing to call, and that counts as not
    // being signed in.
    if (!tokens_.token)
        throw DriveAuthNeeded();
    QCoro::Task<std::optional<QString>> asking = tokens_.token(account);
    const std::optional<QString> token = co_await asking;
    if (!token)
        throw DriveAuthNeeded();
    const QUrl url = address.startsWith(u"/") ? QUrl(settings_.apiBase + address) : QUrl(address);
    QNetworkRequest built(url);
    built.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    co_return built;
}

// Returns the answer unchecked, so a caller can give a status such as 404 its own meaning before
// calling check().
QCoro::Task<DriveAnswer> DriveRestClient::call(QByteArray method, QString path, std::optional<QString> account,
                                               QByteArray body, QByteArray contentType)
{
    QCoro::Task<QNetworkRequest> building = request(std::move(path), std::move(account));
    QNetworkRequest built = co_await building;
    if (!contentType.isEmpty())
        built.setRawHeader("Content-Type", contentType);
    QCoro::Task<DriveAnswer> sending = http_.send(std::move(built), std::move(method), std::move(body));
    DriveAnswer answer = co_await sending;
    co_return answer;
}

void DriveRestClient::check(const DriveAnswer &answer) const
{
    checkDriveAnswer(answer, tokens_.forgetDesktopToken);
}

QString DriveRestClient::folderLink(const QString &folderId) const
{
    return settings_.webBase + QStringLiteral("/drive/folders/") + folderId;
}

// Asks Drive to open a resumable session and returns the raw answer, whose "location" header
// openSession reads. With a replaceId it first tries to update that file; only a 404 leads on to
// creating a new one.
QCoro::Task<DriveAnswer> DriveRestClient::startSession(QString path, qint64 length, std::optional<QString> replaceId,
                                                       std::optional<DriveTarget> target, bool edited, bool small,
                                                       QString uploadProperty)
{
    const std::optional<QString> account = target ? target->account : std::nullopt;
    const QString name = QFileInfo(path).fileName();
    const QJsonObject properties{{kUploadKeyProperty, uploadProperty}};
    // The lambda is a coroutine that captures by reference, so its tasks must finish while this
    // function's locals and the closure itself are alive. Each one is awaited below before they
    // go.
    const auto sessionRequest = [&](QString address) -> QCoro::Task<QNetworkRequest> {
        QCoro::Task<QNetworkRequest> building = request(std::move(address), account);
        QNetworkRequest built = co_await building;
        built.setRawHeader("Content-Type", "application/json; charset=UTF-8");
        built.setRawHeader("X-Upload-Content-Type", driveMimeType(path).toUtf8());
        // Announces the size of the whole file, which sendBytes and askStatus must repeat as the
        // total.
        built.setRawHeader("X-Upload-Content-Length", QByteArray::number(length));
        co_return built;
    };

    if (replaceId) {
        const QString address =
            QStringLiteral("/upload/drive/v3/files/%1?uploadType=resumable&fields=id").arg(encoded(*replaceId));
        QCoro::Task<QNetworkRequest> building = sessionRequest(address);
        QNetworkRequest built = co_await building;
        QCoro::Task<DriveAnswer> patching =
            http_.send(std::move(built), "PATCH", jsonBody({{"name", name}, {"appProperties", properties}}));
        DriveAnswer answer = co_await patching;
        if (answer.status != 404) // 404: the earlier file is gone, so a new one is made
            co_return answer;
    }

    const bool video = DriveUploader::isVideo(path);
    // Two passes at most: the second runs only after a relocation, and a 404 in it is returned to
    // the caller.
    for (bool relocatedOnce = false;; relocatedOnce = true) {
        // Looked up inside the loop because a relocated target can lead to another parent folder.
        QCoro::Task<QString> finding = parentFor(target, edited, small, video);
        const QString parent = co_await finding;
        QCoro::Task<QNetworkRequest> building =
            sessionRequest(QStringLiteral("/upload/drive/v3/files?uploadType=resumable&fields=id"));
        QNetworkRequest built = co_await building;
        QCoro::Task<DriveAnswer> creating =
            http_.send(std::move(built), "POST",
                       jsonBody({{"name", name}, {"parents", QJsonArray{parent}}, {"appProperties", properties}}));
        DriveAnswer answer = co_await creating;
        // Only a target with an account can be relocated. An account also implies a target, which
        // makes the dereference below valid.
        if (answer.status != 404 || !account || relocatedOnce)
            co_return answer;
        // The order's folder is gone: the backend may have made new ones.
        QCoro::Task<DriveTarget> asking = relocated(*target, true);
        const DriveTarget moved = co_await asking;
        // An unchanged target would meet the same missing folder again, so the 404 is handed back.
        if (moved == *target)
            co_return answer;
        target = moved;
    }
}

// Sends the file from offset to its end in one PUT to the session address. The answer comes back
// unchecked, since upload has to tell finished, unfinished and vanished sessions apart.
QCoro::Task<DriveAnswer> DriveRestClient::sendBytes(QString session, QString path, qint64 offset, qint64 length,
                                                    std::optional<QString> account,
                                                    std::function<void(double)> progress)
{
    auto file = std::make_unique<QFile>(path);
    // The stream reads from the device's current position, so the seek has to happen before the
    // file is handed over. FileSystemError is not caught by the retry loop and ends the upload.
    if (!file->open(QIODevice::ReadOnly) || (offset > 0 && !file->seek(offset)))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file->errorString()));
    QCoro::Task<QNetworkRequest> building = request(std::move(session), std::move(account));
    QNetworkRequest built = co_await building;
    built.setRawHeader("Content-Type", driveMimeType(path).toUtf8());
    // Only the remaining bytes count here: with length 1000 and offset 400 this is 600, and the
    // range below reads "bytes 400-999/1000".
    built.setHeader(QNetworkRequest::ContentLengthHeader, length - offset);
    // A send from the start needs no range, which also keeps an empty file from producing an end
    // of -1.
    if (offset > 0)
        built.setRawHeader("Content-Range",
                           QStringLiteral("bytes %1-%2/%3").arg(offset).arg(length - 1).arg(length).toLatin1());
    const auto sent = [progress, offset, length](qint64 bytes) {
        // The bytes Drive already had are included: offset 400 plus 300 sent out of 1000 reports
        // 0.7. An empty file is skipped to avoid dividing by zero.
        if (progress && length > 0)
            progress(double(offset + bytes) / double(length));
    };
    QCoro::Task<DriveAnswer> sending = http_.stream(std::move(built), "PUT", std::move(file), sent);
    DriveAnswer answer = co_await sending;
    co_return answer;
}

// Resumes the job's earlier session if it can, then alternates between sending bytes and asking
// Drive how many it has, until the file is complete or the attempts run out. A finished upload
// whose answer holds no id returns none instead of throwing.
QCoro::Task<std::optional<QString>> DriveRestClient::upload(DriveUploadJob job)
{
    std::optional<DriveTarget> target = job.target;
    // Done before the account and the folders are used, so that everything below works with the
    // target's current place. The false says that no request has found the folder missing yet.
    if (target && target->account) {
        QCoro::Task<DriveTarget> asking = relocated(*target, false);
        target = co_await asking;
    }
    const std::optional<QString> account = target ? target->account : std::nullopt;
    const QFileInfo info(job.path);
    if (!info.isFile())
        throw FileSystemError(QStringLiteral("Cannot read %1: no such file").arg(job.path));
    // Measured once; the session, the ranges and the comparison with an earlier session all rely
    // on this same number.
    const qint64 length = info.size();
    // A job without a key is identified by its path, so a later try must pass the same path to
    // find the file again.
    const QString property = uploadProperty(job.key.isEmpty() ? job.path : job.key);

    const auto finished = [&](const DriveAnswer &answer) {
        if (job.progress)
            job.progress(1.0);
        return driveIdOf(answer.body);
    };
    // The file an ended session may have completed, when there is one.
    const auto arrived = [&]() -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<std::optional<QString>> finding = findUploaded(job, target, property);
        const std::optional<QString> id = co_await finding;
        if (id && job.progress)
            job.progress(1.0);
        co_return id;
    };

    std::optional<QString> address;
    qint64 offset = 0;
    // A session of an earlier try (of a file of the same length) is asked first: its upload
    // may well have ended with only the answer lost. A failure here leaves it for the next try.
    if (job.session && job.session->length == length) {
        // The equal length matters: the offset of a session opened for another size would not fit
        // this file.
        QCoro::Task<DriveAnswer> asking = askStatus(job.session->address, length, account);
        const DriveAnswer status = co_await asking;
        if (status.status == 200 || status.status == 201) {
            const std::optional<QString> id = finished(status);
            co_return id;
        }
        // When the search finds nothing, address stays empty and the loop below opens a new
        // session.
        if (sessionGone(status.status)) {
            QCoro::Task<std::optional<QString>> looking = arrived();
            const std::optional<QString> id = co_await looking;
            if (id)
                co_return id;
        } else {
            // 308 means unfinished and must bypass check(), which throws for any status of 300 or
            // more.
            if (status.status != 308)
                check(status);
            address = job.session->address;
            offset = resumeOffset(status);
            if (offset > length)
                offset = 0;
        }
    }

    // Opening a session, sending and asking for the status together make one attempt. The count is
    // not reset when an attempt moves the offset forward.
    for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
        if (!address) {
            QCoro::Task<QString> opening = openSession(job, target, length, property);
            address = co_await opening;
            offset = 0;
        }
        // Stays empty when the connection was lost. The status query comes after the try block
        // because co_await is not allowed inside a catch handler.
        std::optional<DriveAnswer> answer;
        try {
            QCoro::Task<DriveAnswer> sending = sendBytes(*address, job.path, offset, length, account, job.progress);
            answer = co_await sending;
        } catch (const TransportFailure &failure) {
            if (!connectionLost(failure))
                throw;
        }
        if (answer) {
            if (answer->status == 200 || answer->status == 201) {
                const std::optional<QString> id = finished(*answer);
                co_return id;
            }
            // Server errors, 308 and a vanished session go on to the status query. Others, such as
            // 400 or 403, would only repeat, so check() throws for them.
            if (answer->status < 500 && answer->status != 308 && !sessionGone(answer->status))
                check(*answer);
        }
        // Ask Drive how much of the file it has.
        QCoro::Task<DriveAnswer> asking = askStatus(*address, length, account);
        // A transport failure of this query is not caught and ends the call; the session address
        // has already been given to the job's sessionStarted, if set.
        const DriveAnswer status = co_await asking;
        if (status.status == 200 || status.status == 201) {
            const std::optional<QString> id = finished(status);
            co_return id;
        }
        // The session may have vanished because it completed, so the file is searched for first;
        // opening a new session straight away could create a second copy.
        if (sessionGone(status.status)) {
            QCoro::Task<std::optional<QString>> looking = arrived();
            const std::optional<QString> id = co_await looking;
            if (id)
                co_return id;
            address.reset();
            continue;
        }
        if (status.status != 308)
            check(status);
        // If the connection broke after Drive stored 400 of 1000 bytes, it reports "bytes=0-399"
        // and the next attempt starts at 400.
        offset = resumeOffset(status);
        if (offset > length) // a range past the file's end is a broken answer: send it all again
            offset = 0;
    }
    throw DriveHttpError(QStringLiteral("Drive kept dropping the upload"));
}

QCoro::Task<bool> DriveRestClient::exists(QString id)
{
    QCoro::Task<DriveAnswer> asking =
        call("GET", QStringLiteral("/drive/v3/files/%1?fields=id,trashed").arg(encoded(id)), std::nullopt);
    const DriveAnswer answer = co_await asking;
    // Taken out before check(), which would turn the expected "not there" into an exception.
    if (answer.status == 404)
        co_return false;
    check(answer);
    const QJsonObject object = QJsonDocument::fromJson(answer.body).object();
    // Only a JSON true counts as trashed; an absent field leaves the file counted as existing.
    co_return object.value(u"trashed") != QJsonValue(true);
}

// One entry without id, type or role rejects the whole list, so setLinkSharing never decides on a
// partly understood one. The e-mail address and the name may be missing.
QCoro::Task<QList<DrivePermission>> DriveRestClient::permissions(QString id)
{
    QCoro::Task<DriveAnswer> asking =
        call("GET",
             QStringLiteral("/drive/v3/files/%1/permissions?fields=permissions(id,type,role,emailAddress,displayName)")
                 .arg(encoded(id)),
             std::nullopt);
    const DriveAnswer answer = co_await asking;
    check(answer);
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonValue list = document.object().value(u"permissions");
    if (!document.isObject() || !list.isArray())
        throw DriveHttpError(QStringLiteral("Drive sent a broken answer"));
    QList<DrivePermission> result;
    for (const QJsonValue &value : list.toArray()) {
        const QJsonObject object = value.toObject();
        const auto text = [&](QStringView key) -> std::optional<QString> {
            const QJsonValue field = object.value(key);
            return field.isString() ? std::optional<QString>(field.toString()) : std::nullopt;
        };
        const std::optional<QString> permissionId = text(u"id"), type = text(u"type"), role = text(u"role");
        if (!permissionId || !type || !role)
            throw DriveHttpError(QStringLiteral("Drive sent a broken answer"));
        result.append({*permissionId, *type, *role, text(u"emailAddress"), text(u"displayName")});
    }
    co_return result;
}

// Compares the wish with the permissions Drive has now, so repeating a call is harmless. Any
// "anyone" permission counts as sharing, whatever its role.
QCoro::Task<> DriveRestClient::setLinkSharing(QString itemId, bool on)
{
    QCoro::Task<QList<DrivePermission>> reading = permissions(itemId);
    const QList<DrivePermission> all = co_await reading;
    QList<DrivePermission> links;
    for (const DrivePermission &permission : all)
        if (permission.type == u"anyone")
            links.append(permission);
    if (on) {
        if (!links.isEmpty())
            co_return;
        QCoro::Task<DriveAnswer> adding =
            call("POST", QStringLiteral("/drive/v3/files/%1/permissions").arg(encoded(itemId)), std::nullopt,
                 jsonBody({{"type", "anyone"}, {"role", "reader"}}), "application/json");
        const DriveAnswer answer = co_await adding;
        check(answer);
        co_return;
    }
    // Removes each link permission in turn. An error stops the loop with the earlier ones already
    // gone, and a new call reads the list again and continues with the rest.
    for (const DrivePermission &link : links) {
        QCoro::Task<> removing = removePermission(itemId, link.id);
        co_await removing;
    }
}

// A permission that is already gone is not treated as success: its 404 reaches check() and throws
// DriveHttpError.
QCoro::Task<> DriveRestClient::removePermission(QString id, QString permissionId)
{
    QCoro::Task<DriveAnswer> removing =
        call("DELETE", QStringLiteral("/drive/v3/files/%1/permissions/%2").arg(encoded(id), encoded(permissionId)),
             std::nullopt);
    const DriveAnswer answer = co_await removing;
    if (answer.status != 204)
        check(answer);
}

} // namespace lumivare
