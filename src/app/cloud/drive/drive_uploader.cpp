// The queue of the Drive uploader: loading and saving it, queueing files, routing them to their
// destinations and the upload state of each file.
#include "cloud/drive/drive_uploader.h"

#include "base/enum_names.h"
#include "base/preferences.h"
#include "cloud/cloud_log.h"
#include "cloud/credentials/legacy_secret.h"
#include "cloud/drive/desktop_google_auth.h"
#include "cloud/online_order_exception.h"
#include "engine/light_copies/light_copy.h"
#include "engine/model/edited_key.h"
#include "l10n/tr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace lumivare {

namespace {

const QString kQueueKey = QStringLiteral("drive.queue");
const QString kAutoKey = QStringLiteral("drive.auto");
const QString kWhatKey = QStringLiteral("drive.what");
const QString kEditedIdsKey = QStringLiteral("drive.editedIds");
const QString kOriginalIdsKey = QStringLiteral("drive.originalIds");
const QString kFolderIdKey = QStringLiteral("drive.folderId");
const QString kActiveFolderKey = QStringLiteral("drive.activeFolder");

// A missing key, text that is not JSON and JSON that is not an object all give none, so callers
// need no error handling of their own.
std::optional<QJsonObject> storedObject(const Preferences &preferences, const QString &key)
{
    const std::optional<QString> text = preferences.text(key);
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// The text members of a stored JSON object; members of another type are skipped.
QMap<QString, QString> storedTexts(const Preferences &preferences, const QString &key)
{
    QMap<QString, QString> map;
    if (const std::optional<QJsonObject> object = storedObject(preferences, key))
        for (auto it = object->begin(); it != object->end(); ++it)
            if (it->isString())
                map.insert(it.key(), it->toString());
    return map;
}

QCoro::Task<std::optional<QString>> engineLightCopy(QString source, bool edited)
{
    QCoro::Task<std::optional<QString>> making = LightCopy::make(source, LightCopy::destFor(source, edited));
    const std::optional<QString> made = co_await making;
    co_return made;
}

} // namespace

// The transport holds the uploader weakly: it may outlive it.
QCoro::Task<std::optional<QString>> DriveUploader::tokenVia(QPointer<DriveUploader> self,
                                                            std::optional<QString> account)
{
    // One check is enough: after the wait only the local token is used, nothing of the uploader.
    if (!self)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = self->token(account);
    const std::optional<QString> token = co_await asking;
    co_return token;
}

namespace {

// Must build the same text as DriveEntry::photoIdentity, because the state lookups compare the
// two: "/a/b.jpg" here equals folder "/a" and name "b.jpg" there.
QString photoIdentityOf(const QString &photoPath)
{
    return qualified(folderOfFile(photoPath), QFileInfo(photoPath).fileName());
}

} // namespace

namespace {

// The second column is the name that load reads back from the preferences, so changing it makes
// stored choices unreadable. The third is the English label, translated when shown.
constexpr EnumName<DriveUploadWhat> kWhatRows[] = {
    {DriveUploadWhat::originals, "originals", "Original shots"},
    {DriveUploadWhat::edited, "edited", "Edited copies"},
    {DriveUploadWhat::both, "both", "Both"},
};
constexpr auto kWhatNames = enumNames("DriveUploadWhat", kWhatRows);

} // namespace

QString driveUploadWhatName(DriveUploadWhat what)
{
    return kWhatNames.name(what, DriveUploadWhat::originals);
}
std::optional<DriveUploadWhat> driveUploadWhatFromName(const QString &name)
{
    return kWhatNames.fromName(name);
}
QString driveUploadWhatLabel(DriveUploadWhat what)
{
    return l10n::tr(kWhatNames.label(what, DriveUploadWhat::originals));
}

// An empty light copier is replaced by the engine's own. The transport gets its token callbacks
// here, before any upload can ask for one.
DriveUploader::DriveUploader(DriveTransport &transport, CredentialStore &credentials, Clock &clock,
                             DesktopGoogleConfig desktop, LightCopier lightCopier, QNetworkAccessManager *network,
                             QObject *parent)
    : QObject(parent), transport_(transport), credentials_(credentials), clock_(clock),
      desktopConfig_(std::move(desktop)), lightCopier_(lightCopier ? std::move(lightCopier) : engineLightCopy),
      network_(network), done_(clock)
{
    const QPointer<DriveUploader> self(this);
    DriveTokens tokens;
    tokens.token = [self](std::optional<QString> account) { return tokenVia(self, std::move(account)); };
    // desktop_ exists only once initDesktop has made it, so it is checked as well as the uploader.
    tokens.forgetDesktopToken = [self] {
        if (self && self->desktop_)
            self->desktop_->forgetAccessToken();
    };
    transport_.bind(std::move(tokens));
    // The program's services live until the process ends: what the done set has not written yet
    // is written as the event loop quits.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            // flush works on the calling thread, so the file is written before the quit goes on.
            // With the uploader as context the connection ends when it is destroyed.
            if (!done_.saved())
                done_.flush();
        });
}

DriveUploader::~DriveUploader() = default;

// Restores the stored state in a fixed order: the done set, then queue, settings and id maps, then
// the sign-in, and last the pump. The uploader can be destroyed during any wait, hence the check
// of self after each one.
QCoro::Task<> DriveUploader::load(Preferences &preferences)
{
    const QPointer<DriveUploader> self(this);
    // Read first: until the preferences are held nothing is written, and the queue read below
    // replaces whatever was queued meanwhile.
    QCoro::Task<> readingDone = done_.load(preferences);
    co_await readingDone;
    if (!self)
        co_return;
    // From here on saveQueue and saveMap really write. Only the pointer is kept, so the
    // preferences must outlive the uploader.
    preferences_ = &preferences;
    queue_ = preferences.texts(kQueueKey).value_or(QStringList());
    // The queue was replaced without saveQueue, so the generation is raised by hand; otherwise
    // queued() would go on answering from the old queue.
    ++generation_;
    auto_ = preferences.truth(kAutoKey, false);
    what_ = preferences.member(kWhatKey, driveUploadWhatFromName, DriveUploadWhat::originals);
    editedIds_ = storedTexts(preferences, kEditedIdsKey);
    originalIds_ = storedTexts(preferences, kOriginalIdsKey);
    // A missing key clears the active folder, while a stored value that is not a JSON object
    // leaves it as it was.
    if (preferences.contains(kActiveFolderKey)) {
        if (const std::optional<QJsonObject> folder = storedObject(preferences, kActiveFolderKey))
            activeFolder_ = DriveFolder::fromJson(*folder);
    } else {
        activeFolder_.reset();
    }
    folderIds_ = storedTexts(preferences, kFolderIdKey);
    emit changed();
    if (desktopConfig_.enabled()) {
        QCoro::Task<> signingIn = initDesktop();
        co_await signingIn;
        if (!self)
            co_return;
    } else {
        // No desktop sign-in reads the refresh token in this build; it still must not stay in
        // the preferences in clear.
        try {
            QCoro::Task<> moving = moveLegacySecret(preferences, credentials_, kDesktopRefreshTokenKey);
            co_await moving;
        } catch (const std::exception &e) {
            // The failure is only logged: the queue is loaded by now and the pump still starts.
            qCWarning(lcDrive).noquote() << "the refresh token stays in the preferences: " + errorText(e);
        }
        if (!self)
            co_return;
    }
    startPump();
}

QCoro::Task<> DriveUploader::initDesktop()
{
    const QPointer<DriveUploader> self(this);
    try {
        // A second load reuses the sign-in object made by the first.
        if (!desktop_)
            desktop_ =
                std::make_unique<DesktopGoogleAuth>(desktopConfig_, credentials_, *preferences_, clock_, network_);
        QCoro::Task<bool> restoring = desktop_->restore();
        const bool restored = co_await restoring;
        if (!self)
            co_return;
        // When there is nothing to restore, the email and the access flag stay untouched and no
        // change is announced.
        if (restored) {
            email_ = desktop_->email();
            needsAccess_ = !desktop_->hasDriveScope();
            emit changed();
        }
    } catch (const std::exception &e) {
        // The exception may arrive after the uploader is gone; then there is nobody left to report
        // it to.
        if (self)
            fail(l10n::tr("Google sign-in: {error}", {{"error", errorText(e)}}));
    }
}

// A route set for the file's own folder wins over the router. Only the exact folder matches: a
// route for "/a" does not cover "/a/b/x.jpg". When the uploader is routed, none means that the
// file is not queued at all.
std::optional<DriveTarget> DriveUploader::resolve(const QString &path) const
{
    const auto route = routes_.constFind(folderOfFile(path));
    if (route != routes_.constEnd())
        return *route;
    if (router_)
        return router_(path);
    return std::nullopt;
}

// Setting a folder again replaces its target and gives a new id. If one caller holds id 4 and
// another then gets 5 for the same folder, removeRoute with 4 leaves the newer route in place.
quint64 DriveUploader::setRoute(const QString &folder, const DriveTarget &target)
{
    // Brings the folder into the form folderOfFile returns, so that "/a/b/" and "/a/./b" are both
    // found as "/a/b".
    const QString normal = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    routes_.insert(normal, target);
    routeIds_.insert(normal, ++lastRouteId_);
    return lastRouteId_;
}

void DriveUploader::removeRoute(const QString &folder)
{
    const QString normal = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    routes_.remove(normal);
    routeIds_.remove(normal);
}

std::optional<quint64> DriveUploader::routeId(const QString &folder) const
{
    const auto found = routeIds_.constFind(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return found == routeIds_.constEnd() ? std::nullopt : std::optional<quint64>(*found);
}

void DriveUploader::removeRoute(const QString &folder, quint64 id)
{
    // A folder without a route yields none, which equals no id, so removing twice does no harm.
    if (routeId(folder) == id)
        removeRoute(folder);
}

void DriveUploader::setAccount(const QString &name, DriveAccount account)
{
    accounts_.insert(name, std::move(account));
}

void DriveUploader::removeAccount(const QString &name)
{
    accounts_.remove(name);
}

// Parses the queue once per generation and answers from the cached sets until the next change,
// which keeps stateOf cheap when it is asked for many photos. Every change to queue_ must
// therefore raise generation_, or the answers go stale.
const DriveUploader::Queued &DriveUploader::queued() const
{
    if (queuedGeneration_ != generation_) {
        queued_ = Queued();
        for (const QString &text : queue_) {
            const DriveEntry entry = DriveEntry::parse(text);
            // Light copies are left out, so one waiting alone does not make a photo look queued.
            if (entry.small)
                continue;
            if (!entry.edited())
                queued_.paths.insert(entry.path);
            else if (const std::optional<QString> photo = entry.photoIdentity())
                queued_.photos.insert(*photo);
        }
        queuedGeneration_ = generation_;
    }
    return queued_;
}

// Goes through all entries, light copies included, which queued() leaves out; addWithLight relies
// on that to avoid queueing the same copy twice.
bool DriveUploader::queuedPath(const QString &path) const
{
    for (const QString &text : queue_)
        if (DriveEntry::parse(text).path == path)
            return true;
    return false;
}

void DriveUploader::enqueue(const QString &path)
{
    // The third check covers the time in which the light copy is still being made and the file
    // itself is not in the queue yet.
    if (isUploaded(path) || queued().paths.contains(path) || smallCopying_.contains(path))
        return;
    if (!routed()) {
        add(DriveEntry::originalText(path, std::nullopt));
        return;
    }
    const std::optional<DriveTarget> target = resolve(path);
    if (!target)
        return;
    const QString text = DriveEntry::originalText(path, target);
    if (target->previews && target->account) {
        // The task is not awaited: QCoro starts it at once and it finishes by itself. It takes its
        // arguments by value because the locals here are gone by then.
        addWithLight(path, *target, false, text);
        return;
    }
    add(text);
}

void DriveUploader::enqueueEdited(const QString &editedPath, const QString &key, const QString &photoPath, bool force,
                                  bool replace)
{
    // A forced call skips both duplicate checks, so the same key can be uploaded again or stand in
    // the queue twice.
    if (!force) {
        if (isEditUploaded(photoPath, key))
            return;
        const QString folder = folderOfFile(photoPath);
        for (const QString &text : queue_) {
            const DriveEntry entry = DriveEntry::parse(text);
            // An entry without a folder cannot say which photo it belongs to, so an equal key
            // alone makes it a duplicate.
            if (entry.key == key && (!entry.photoFolder || *entry.photoFolder == folder))
                return;
        }
    }
    std::optional<DriveTarget> target;
    if (routed()) {
        target = resolve(photoPath);
        if (!target)
            return;
    }
    const QString text = DriveEntry::editedText(editedPath, key, photoPath, replace, target);
    // While a light copy of this file is already being made, the entry is queued directly instead
    // of starting a second one.
    if (target && target->previews && target->account && !smallCopying_.contains(editedPath)) {
        addWithLight(editedPath, *target, true, text);
        return;
    }
    add(text);
}

void DriveUploader::editedSaved(const QString &editedPath, const QString &key, const QString &photoPath, bool force,
                                bool replace)
{
    // Passes for the choices edited and both. The setting governs only automatic uploads; a direct
    // call of enqueueEdited is not held back by it.
    if (auto_ && what_ != DriveUploadWhat::originals)
        enqueueEdited(editedPath, key, photoPath, force, replace);
}

void DriveUploader::shotArrived(const QString &path)
{
    if (auto_ && what_ != DriveUploadWhat::edited)
        enqueue(path);
}

QCoro::Task<> DriveUploader::addWithLight(QString path, DriveTarget target, bool edited, QString text)
{
    const QPointer<DriveUploader> self(this);
    // Marked before the first wait, so that an enqueue of the same path in the meantime finds it.
    smallCopying_.insert(path);
    try {
        QCoro::Task<std::optional<QString>> making = lightCopier_(path, edited);
        const std::optional<QString> copy = co_await making;
        if (!self)
            co_return;
        // The light copy goes in ahead of the full file. Neither the generation nor the stored
        // queue is updated here, because add does both below without a wait in between.
        if (copy && !queuedPath(*copy))
            queue_.append(DriveEntry::smallCopyText(*copy, target));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // A failed light copy costs only the preview; the file itself is still queued below.
        qCDebug(lcDrive).noquote() << "small copy of " + QFileInfo(path).fileName() + ": " + errorText(e);
    }
    smallCopying_.remove(path);
    add(text);
}

// The queue is stored and its generation raised before the signal, so listeners that call stateOf
// already see the new entry.
void DriveUploader::add(const QString &text)
{
    queue_.append(text);
    ++generation_;
    saveQueue();
    emit changed();
    startPump();
}

// Saved at once under the key that load reads, so a folder id found in one run is known in the
// next.
void DriveUploader::cacheFolderId(const QString &key, const QString &id)
{
    folderIds_.insert(key, id);
    saveMap(kFolderIdKey, folderIds_);
}

namespace {

// The route that names a target to its account: its "r", else its "n".
std::optional<QString> routeOf(const DriveTarget &target)
{
    return target.route ? target.route : target.name;
}

// A target without an account or without a route equals no destination, since an empty optional
// differs from every string.
bool sameDestination(const DriveTarget &target, const QString &account, const QString &route)
{
    return target.account == account && routeOf(target) == route;
}

} // namespace

// Asks the target's account where its destination lies now and moves all queue entries and routes
// for that destination along. The target comes back unchanged when it names no account or route,
// when the account is unknown or cannot relocate, or when the answer is none.
QCoro::Task<DriveTarget> DriveUploader::relocated(DriveTarget target, bool missing)
{
    const std::optional<QString> account = target.account;
    const std::optional<QString> route = routeOf(target);
    if (!account || !route || !accounts_.contains(*account) || !accounts_.value(*account).relocate)
        co_return target;
    const QPointer<DriveUploader> self(this);
    QCoro::Task<std::optional<DriveTarget>> asking = accounts_.value(*account).relocate(target, missing);
    const std::optional<DriveTarget> moved = co_await asking; // DriveTargetGone passes on
    if (!moved || !self)
        co_return target;

    for (QString &text : queue_) {
        // The plain forms carry no target, so there is nothing to move.
        if (!text.startsWith(QLatin1Char('{')))
            continue;
        QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
        const QJsonValue t = entry.value(QStringLiteral("t"));
        if (!t.isObject() || !sameDestination(DriveTarget::fromJson(t.toObject()), *account, *route))
            continue;
        const QString replaced = DriveEntry::withTarget(text, *moved);
        // Entries are held as texts, so whoever still has the old text would not find it in the
        // queue; this map leads from it to the new one.
        replacements_.insert(text, replaced);
        text = replaced;
    }
    // Files queued later get the new target too. The route ids stay as they are, so callers can
    // still remove their routes by id.
    for (auto it = routes_.begin(); it != routes_.end(); ++it)
        if (sameDestination(it.value(), *account, *route))
            it.value() = *moved;
    saveQueue();
    DriveTarget answer = *moved;
    co_return answer;
}

void DriveUploader::saveQueue()
{
    // Raised even without preferences, because the queue in memory has changed either way.
    ++generation_;
    if (!preferences_)
        return;
    preferences_->setTexts(kQueueKey, queue_);
}

void DriveUploader::saveMap(const QString &key, const QMap<QString, QString> &map)
{
    if (!preferences_)
        return;
    QJsonObject object;
    // The whole map is written as one object of text members, the form storedTexts reads back.
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), *it);
    preferences_->setText(key, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

bool DriveUploader::isUploaded(const QString &path) const
{
    const QString key = originalKey(path);
    // The second lookup finds keys remembered without a folder. For a 10 byte "/a/x.jpg" either
    // "/a/x.jpg|10" or "x.jpg|10" in the set is enough.
    return done_.contains(qualified(folderOfFile(path), key)) || done_.contains(key);
}

bool DriveUploader::isEditUploaded(const QString &photoPath, const QString &key) const
{
    return done_.contains(qualified(folderOfFile(photoPath), key)) || done_.contains(key);
}

bool DriveUploader::hasEditedCopy(const QString &path) const
{
    // Ids may be filed under the full photo identity or, for entries that knew no folder, under
    // the file name alone.
    return editedIds_.contains(photoIdentityOf(path)) || editedIds_.contains(QFileInfo(path).fileName());
}

QString DriveUploader::editedKey(const QString &photoPath, const QByteArray &editText)
{
    // The namespace is needed: without it the name would find this method and call itself for
    // ever.
    return lumivare::editedKey(photoPath, editText);
}

bool DriveUploader::isVideo(const QString &path)
{
    // Judged by the last suffix alone, in any letter case: "CLIP.MOV" is a video, and the file
    // need not exist.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mp4") || suffix == QLatin1String("mov");
}

// The first match wins: uploading, then for files not in the queue done or none, then failed, then
// waiting. The bare name is tried as well because older entries know no folder.
UploadState DriveUploader::stateOf(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    const QString photo = photoIdentityOf(path);
    if (pumping_ && (current_ == path || currentPhoto_ == photo || currentPhoto_ == name))
        return UploadState::uploading;
    const Queued &waiting = queued();
    if (!waiting.paths.contains(path) && !waiting.photos.contains(photo) && !waiting.photos.contains(name)) {
        // When only edited copies are uploaded, a photo counts as done once its edited copy is
        // there, though the original never went up.
        if (what_ == DriveUploadWhat::edited && hasEditedCopy(path))
            return UploadState::done;
        return isUploaded(path) ? UploadState::done : UploadState::none;
    }
    // Reached only for queued files, so a failure mark left from a file that has since gone from
    // the queue has no effect.
    if (failedFiles_.contains(path) || failedFiles_.contains(photo) || failedFiles_.contains(name))
        return UploadState::failed;
    return UploadState::waiting;
}

// Uploading, waiting and failed are judged per photo; the key matters only for done. Another edit
// of the same photo in the queue therefore shows as waiting even if this key was uploaded.
UploadState DriveUploader::editedStateOf(const QString &photoPath, const QString &key) const
{
    const QString name = QFileInfo(photoPath).fileName();
    const QString photo = photoIdentityOf(photoPath);
    if (pumping_ && (currentPhoto_ == photo || currentPhoto_ == name))
        return UploadState::uploading;
    const Queued &waiting = queued();
    if (waiting.photos.contains(photo) || waiting.photos.contains(name))
        return failedFiles_.contains(photo) || failedFiles_.contains(name) ? UploadState::failed : UploadState::waiting;
    return isEditUploaded(photoPath, key) ? UploadState::done : UploadState::none;
}

QCoro::Task<DriveFolder> DriveUploader::createFolder(QString name)
{
    QCoro::Task<DriveFolder> creating = transport_.createFolder(name);
    const DriveFolder folder = co_await creating;
    co_return folder;
}

void DriveUploader::setActiveFolder(std::optional<DriveFolder> folder)
{
    activeFolder_ = std::move(folder);
    if (preferences_) {
        if (activeFolder_)
            preferences_->setText(kActiveFolderKey, QString::fromUtf8(json::write(activeFolder_->toJson())));
        else
            preferences_->remove(kActiveFolderKey);
    }
    emit changed();
}

QCoro::Task<> DriveUploader::setLinkSharing(QString itemId, bool on)
{
    QCoro::Task<> sharing = transport_.setLinkSharing(itemId, on);
    co_await sharing;
}

QString DriveUploader::folderLink(const QString &folderId) const
{
    return transport_.folderLink(folderId);
}

void DriveUploader::connectChanged(QObject *context, std::function<void()> listener)
{
    // The connection ends when the context or the uploader is destroyed, so the listener may use
    // the context without checking that it still exists.
    connect(this, &DriveUploader::changed, context, std::move(listener));
}

} // namespace lumivare
