// Where uploads land: folders found or made by name, the folder cache, the program's root
// folder (and the adoption of the earlier one), the active folder and moved order folders.
#include "cloud/drive_rest/drive_rest_client.h"

#include "cloud/drive/drive_errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace lumivare {

namespace {

QByteArray jsonBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Percent-encoding keeps characters such as & or / in a name from splitting the URL. The result is
// plain ASCII, so reading it as Latin-1 loses nothing.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Makes a string literal for a Drive search: Ann's becomes 'Ann\'s'. Backslashes must be doubled
// first; the other way round, the backslash added before a quote would be doubled too and the
// quote would end the literal early.
QString quoted(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + text + u'\'';
}

// Throws on a missing or empty id, so that folder() does not cache one.
QString newFolderId(const QByteArray &body)
{
    const std::optional<QString> id = driveIdOf(body);
    if (!id || id->isEmpty())
        throw DriveHttpError(QStringLiteral("Drive sent no folder id"));
    return *id;
}

} // namespace

// For the name A and the parent P the query reads: name = 'A' and mimeType = '...' and trashed =
// false and 'P' in parents. Without a parent the folder may lie anywhere.
QString DriveRestClient::folderQuery(const QString &name, const std::optional<QString> &parent)
{
    QStringList terms{QStringLiteral("name = ") + quoted(name),
                      QStringLiteral("mimeType = ") + quoted(kDriveFolderMime), QStringLiteral("trashed = false")};
    if (parent)
        terms.append(quoted(*parent) + QStringLiteral(" in parents"));
    return terms.join(QStringLiteral(" and "));
}

// The hooks take the place of the client's own map. cachedFolder and cacheFolder belong together:
// with one of them alone, ids would be written to one store and looked up in the other.
std::optional<QString> DriveRestClient::cached(const QString &key) const
{
    if (hooks_.cachedFolder)
        return hooks_.cachedFolder(key);
    const auto found = folderIds_.constFind(key);
    return found == folderIds_.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

void DriveRestClient::cache(const QString &key, const QString &id)
{
    if (hooks_.cacheFolder)
        hooks_.cacheFolder(key, id);
    else
        folderIds_.insert(key, id);
}

// Answers none only when Drive returned an empty list. A malformed answer throws instead, because
// folder() takes none as leave to create the folder and would make a duplicate.
QCoro::Task<std::optional<QString>> DriveRestClient::findFolder(QString name, std::optional<QString> parent,
                                                                std::optional<QString> account)
{
    const QString path = QStringLiteral("/drive/v3/files?q=%1&fields=%2&spaces=drive")
                             .arg(encoded(folderQuery(name, parent)), encoded(QStringLiteral("files(id)")));
    QCoro::Task<DriveAnswer> searching = call("GET", path, std::move(account));
    const DriveAnswer answer = co_await searching;
    check(answer);
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonValue files = document.object().value(u"files");
    if (!document.isObject() || !files.isArray())
        throw DriveHttpError(QStringLiteral("Drive sent a broken answer"));
    if (files.toArray().isEmpty())
        co_return std::nullopt;
    // Drive allows several folders of one name; the first in the answer is taken.
    const QJsonValue id = files.toArray().first().toObject().value(u"id");
    if (!id.isString() || id.toString().isEmpty())
        throw DriveHttpError(QStringLiteral("Drive sent a broken answer"));
    co_return id.toString();
}

// Tries the cached id, then a search by name, and creates the folder last. The result is cached,
// which also replaces an outdated id.
QCoro::Task<QString> DriveRestClient::folder(QString name, std::optional<QString> parent,
                                             std::optional<QString> account)
{
    // The folder A under the parent P is cached as "P/A", so equal names under different parents
    // stay apart. A folder without a parent goes by its bare name.
    const QString key = parent ? *parent + u'/' + name : name;
    if (const std::optional<QString> known = cached(key)) {
        QCoro::Task<DriveAnswer> checking =
            call("GET", QStringLiteral("/drive/v3/files/%1?fields=id,trashed").arg(encoded(*known)), account);
        const DriveAnswer answer = co_await checking;
        // The folder may have been deleted or put in the trash since it was cached. Any status
        // other than 200 leads to the search by name and is not an error here.
        if (answer.status == 200 && QJsonDocument::fromJson(answer.body).object().value(u"trashed") != QJsonValue(true))
            co_return *known;
    }
    QCoro::Task<std::optional<QString>> finding = findFolder(name, parent, account);
    std::optional<QString> id = co_await finding;
    if (!id) {
        QJsonObject body{{"name", name}, {"mimeType", kDriveFolderMime}};
        if (parent)
            body.insert(QStringLiteral("parents"), QJsonArray{*parent});
        QCoro::Task<DriveAnswer> making =
            call("POST", QStringLiteral("/drive/v3/files?fields=id"), account, jsonBody(body), "application/json");
        const DriveAnswer answer = co_await making;
        check(answer);
        id = newFolderId(answer.body);
    }
    cache(key, *id);
    const QString result = *id;
    co_return result;
}

// Renaming keeps the folder's id and contents, so photos uploaded earlier stay together with new
// ones.
QCoro::Task<> DriveRestClient::adoptLegacyRoot()
{
    QCoro::Task<std::optional<QString>> current = findFolder(kDriveRootName, std::nullopt, std::nullopt);
    const std::optional<QString> found = co_await current;
    // With a folder of the current name already there, renaming the earlier one would leave two
    // with the same name.
    if (found)
        co_return;
    QCoro::Task<std::optional<QString>> earlier = findFolder(kDriveLegacyRootName, std::nullopt, std::nullopt);
    const std::optional<QString> legacy = co_await earlier;
    if (!legacy)
        co_return;
    QCoro::Task<DriveAnswer> renaming =
        call("PATCH", QStringLiteral("/drive/v3/files/%1?fields=id").arg(encoded(*legacy)), std::nullopt,
             jsonBody({{"name", kDriveRootName}}), "application/json");
    const DriveAnswer answer = co_await renaming;
    check(answer);
    // Lets the folder() call that follows in rootFolderId() check this id directly without
    // searching by name.
    cache(kDriveRootName, *legacy);
}

QCoro::Task<QString> DriveRestClient::rootFolderId()
{
    // Adoption must come before folder(), which would otherwise create a new root beside the
    // earlier one. A cached root id skips these searches; folder() still checks that id.
    if (!cached(kDriveRootName)) {
        QCoro::Task<> adopting = adoptLegacyRoot();
        co_await adopting;
    }
    QCoro::Task<QString> finding = folder(kDriveRootName, std::nullopt, std::nullopt);
    const QString id = co_await finding;
    co_return id;
}

// Creates a folder under the root without looking for one of that name first, so two calls with
// the same name make two folders. The id is not put in the folder cache.
QCoro::Task<DriveFolder> DriveRestClient::createFolder(QString name)
{
    QCoro::Task<QString> rooting = rootFolderId();
    const QString root = co_await rooting;
    const QJsonObject body{{"name", name.trimmed()}, {"mimeType", kDriveFolderMime}, {"parents", QJsonArray{root}}};
    QCoro::Task<DriveAnswer> making = call("POST", QStringLiteral("/drive/v3/files?fields=id,name,createdTime"),
                                           std::nullopt, jsonBody(body), "application/json");
    const DriveAnswer answer = co_await making;
    check(answer);
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    // Checked before the conversion, so an answer without a string id is reported as an error.
    if (!document.isObject() || !document.object().value(u"id").isString())
        throw DriveHttpError(QStringLiteral("Drive sent no folder id"));
    co_return DriveFolder::fromJson(document.object());
}

// Picks the place for an upload without a target: the edited or originals folder inside the active
// folder, or inside the program's root when there is no usable active folder.
QCoro::Task<QString> DriveRestClient::folderFor(bool edited)
{
    std::optional<QString> base;
    if (const std::optional<DriveFolder> active = hooks_.activeFolder ? hooks_.activeFolder() : std::nullopt) {
        QCoro::Task<bool> checking = exists(active->id);
        if (co_await checking)
            base = active->id;
        else if (hooks_.setActiveFolder)
            hooks_.setActiveFolder(std::nullopt);
    }
    if (!base) {
        QCoro::Task<QString> rooting = rootFolderId();
        base = co_await rooting;
    }
    QCoro::Task<QString> finding = folder(edited ? kDriveEditedName : kDriveOriginalsName, base, std::nullopt);
    const QString id = co_await finding;
    co_return id;
}

// Chooses the parent folder by target, then by kind. Without a target, small and video play no
// part and only edited decides.
QCoro::Task<QString> DriveRestClient::parentFor(std::optional<DriveTarget> target, bool edited, bool small, bool video)
{
    if (!target) {
        QCoro::Task<QString> finding = folderFor(edited);
        const QString id = co_await finding;
        co_return id;
    }
    if (small) {
        // Fails rather than put a light copy among the full-size files.
        if (!target->previews)
            throw DriveHttpError(QStringLiteral("The order has no folder for small copies"));
        const QString id = *target->previews;
        co_return id;
    }
    // Video is tested first, so a video goes to the videos folder even when edited is set.
    const QString kind = video ? kDriveVideosName : edited ? kDriveEditedName : kDriveOriginalsName;
    if (target->account) {
        const std::optional<QString> &named = video ? target->videos : edited ? target->edited : target->originals;
        // A folder id that came with the target is used as it is, without asking Drive; a missing
        // one is found or made by name under the target's folder.
        if (named) {
            const QString id = *named;
            co_return id;
        }
        QCoro::Task<QString> finding = folder(kind, target->id, target->account);
        const QString id = co_await finding;
        co_return id;
    }
    QCoro::Task<QString> rooting = rootFolderId();
    QString base = co_await rooting;
    // For a target "Order 12" whose stored id no longer exists, the folder "Order 12" is found or
    // made under the root, the linker hears its name and id, and the kind's folder goes inside it.
    // A target without a name uses the kind's folder directly under the root, and its id is not
    // looked at.
    if (target->name) {
        bool kept = false;
        if (target->id) {
            QCoro::Task<bool> checking = exists(*target->id);
            kept = co_await checking;
        }
        if (kept) {
            base = *target->id;
        } else {
            QCoro::Task<QString> making = folder(*target->name, base, std::nullopt);
            base = co_await making;
            // Called when the stored id was missing or gone, so that the owner of the link can
            // point it at this folder.
            if (hooks_.linker)
                hooks_.linker(*target->name, base);
        }
    }
    QCoro::Task<QString> finding = folder(kind, base, std::nullopt);
    const QString id = co_await finding;
    co_return id;
}

// Passes the question on to the hook and answers its target. Without a hook or an account the
// target comes back as it was; an exception from the hook reaches the caller.
QCoro::Task<DriveTarget> DriveRestClient::relocated(DriveTarget target, bool missing)
{
    if (!hooks_.relocated || !target.account)
        co_return target;
    QCoro::Task<DriveTarget> asking = hooks_.relocated(target, missing);
    const DriveTarget moved = co_await asking;
    co_return moved;
}

} // namespace lumivare
