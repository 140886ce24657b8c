// The worker of the Drive uploader: one upload at a time, failures to the back of the queue, and
// a retry 5 s after a run that could not finish.
#include "cloud/drive/drive_uploader.h"

#include "cloud/cloud_log.h"
#include "cloud/drive/desktop_google_auth.h"
#include "cloud/drive/drive_errors.h"
#include "cloud/http_exchange.h"
#include "cloud/online_order_exception.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace lumivare {

// Finds the token source by account: a named account uses its registered token function, no
// account means the desktop sign-in. An unknown account, one without a token function, or a
// missing desktop sign-in gives none instead of an error.
QCoro::Task<std::optional<QString>> DriveUploader::token(std::optional<QString> account)
{
    if (account) {
        const auto found = accounts_.constFind(*account);
        if (found == accounts_.constEnd() || !found->token)
            co_return std::nullopt;
        const DriveAccount registered = *found; // the map may change while the token comes
        QCoro::Task<std::optional<QString>> asking = registered.token();
        const std::optional<QString> token = co_await asking;
        co_return token;
    }
    if (!desktop_)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = desktop_->accessToken();
    const std::optional<QString> token = co_await asking;
    co_return token;
}

// A named account's entry needs no more than its registration here. The email and needsAccess_
// concern the desktop sign-in, so a refusal there holds back desktop entries while the accounts'
// entries still go up.
bool DriveUploader::canSend(const DriveEntry &entry) const
{
    if (entry.target && entry.target->account)
        return accounts_.contains(*entry.target->account);
    return email_.has_value() && !needsAccess_;
}

// Walks the chain of replaced texts and uses it up: with A -> B and B -> C, asking for A answers C
// and removes both links, so a second call with A answers A. Call it once per step and go on with
// the answer.
QString DriveUploader::followReplacements(QString text)
{
    while (replacements_.contains(text))
        text = replacements_.take(text);
    return text;
}

// The pump holds the text it picked while the stored text changes under it. If T0 gets a session
// it becomes T1 in the queue, and a second session makes it T2; the link is then T0 -> T2, so
// succeeded() or moveToBack() called with T0 still finds the entry.
void DriveUploader::keepSession(const QString &text, const DriveUploadSession &session)
{
    const QString now = followReplacements(text);
    const qsizetype at = queue_.indexOf(now);
    // The entry may have left the queue while its upload was running; it is not put back.
    if (at < 0)
        return;
    const QString kept = DriveEntry::withSession(now, session);
    queue_[at] = kept;
    // The picked text leads straight to the entry's new text (the way followed is used up).
    if (kept != text)
        replacements_.insert(text, kept);
    saveQueue();
}

// Lets the other entries go first after a failure. An entry that has left the queue meanwhile is
// not appended again.
void DriveUploader::moveToBack(const QString &text)
{
    const QString now = followReplacements(text);
    if (queue_.removeOne(now))
        queue_.append(now);
    saveQueue();
}

// Gives the Drive id that the new edited copy should overwrite. None means the job carries no id
// to replace, which is also the answer for entries not marked replace.
std::optional<QString> DriveUploader::replacedId(const DriveEntry &entry) const
{
    if (!entry.replace || !entry.photo)
        return std::nullopt;
    // An id stored by file name alone may belong to a same-named photo of another folder: an entry
    // that knows its folder never replaces it (at worst its copy goes up once more).
    const auto found = editedIds_.constFind(*entry.photoIdentity());
    if (found == editedIds_.constEnd())
        return std::nullopt;
    return *found;
}

void DriveUploader::succeeded(const QString &text, const DriveEntry &entry, const QString &identity,
                              const std::optional<QString> &id)
{
    // A light copy is a temporary file, so it is deleted and its id is not kept. Ids of edited
    // copies are stored by photo identity, where replacedId() looks them up, and ids of originals
    // by their own identity.
    if (entry.small) {
        QFile::remove(entry.path);
    } else if (entry.edited() && entry.photo && id) {
        editedIds_.insert(*entry.photoIdentity(), *id);
        saveMap(QStringLiteral("drive.editedIds"), editedIds_);
    } else if (!entry.edited() && id) {
        originalIds_.insert(identity, *id);
        saveMap(QStringLiteral("drive.originalIds"), originalIds_);
    }
    // Marked as done even when the transport gave no id.
    done_.insert(identity);
    queue_.removeOne(followReplacements(text));
    // Undoes both marks that a failed attempt sets in pump(): the path and the photo identity.
    failedFiles_.remove(entry.path);
    if (const std::optional<QString> photo = entry.photoIdentity())
        failedFiles_.remove(*photo);
    saveQueue();
    lastError_.reset();
}

// Removes the entry and its companions, those with the same account and the same route, or the
// same name where a route is missing. For example, a target with account "kiosk" and route "r1"
// takes out the queued entries of "kiosk" for "r1", but not those for "r1" under another account.
// A target with neither route nor name removes just the entry itself.
void DriveUploader::dropTarget(const QString &text, const std::optional<DriveTarget> &target)
{
    const QString now = followReplacements(text);
    const std::optional<QString> route = target ? (target->route ? target->route : target->name) : std::nullopt;
    const std::optional<QString> account = target ? target->account : std::nullopt;
    queue_.removeIf([&](const QString &queued) {
        if (queued == now)
            return true;
        if (!route)
            return false;
        const DriveEntry entry = DriveEntry::parse(queued);
        if (!entry.target)
            return false;
        const std::optional<QString> theirs = entry.target->route ? entry.target->route : entry.target->name;
        return entry.target->account == account && theirs == route;
    });
    saveQueue();
    emit changed();
}

// Turns an exception into text for the user. Transport failures of kinds other than socket and
// client fall through to the later tests and may end at errorText().
QString DriveUploader::friendly(const std::exception &error) const
{
    if (const auto *failure = dynamic_cast<const TransportFailure *>(&error))
        if (failure->kind() == TransportFailureKind::socket || failure->kind() == TransportFailureKind::client)
            return l10n::tr("no internet");
    if (dynamic_cast<const NetworkError *>(&error))
        return l10n::tr("no internet");
    if (const auto *http = dynamic_cast<const DriveHttpError *>(&error))
        return l10n::tr(http->message());
    if (const auto *auth = dynamic_cast<const DesktopAuthException *>(&error))
        return auth->text();
    return errorText(error);
}

void DriveUploader::fail(const QString &text)
{
    lastError_ = text;
    qCDebug(lcDrive).noquote() << text;
    emit changed();
}

void DriveUploader::retryLater()
{
    retry_ = clock_.singleShot(kRetryDelay, [this] {
        // Moving the timer empties retry_, without which startPump() would return at once, and
        // keeps the timer alive while its own callback is still running.
        fired_ = std::move(retry_);
        startPump();
    });
}

void DriveUploader::startPump()
{
    // pump() sets pumping_ before it first suspends, so a call made during an upload returns here.
    // A waiting retry also blocks a new run until its timer fires.
    if (pumping_ || retry_)
        return;
    pump();
}

QCoro::Task<> DriveUploader::pump()
{
    // The uploader can be destroyed while an upload is awaited. After the await, self must be
    // tested before members are touched.
    const QPointer<DriveUploader> self(this);
    pumping_ = true;
    // Paths that failed in this run, and named accounts that refused access once. Both start empty
    // in a new run, so a retry tries them again.
    QSet<QString> tried;
    QSet<QString> refusedAccounts;
    // Whatever ends the run, the state of a running upload goes.
    struct RunEnd {
        QPointer<DriveUploader> uploader;
        ~RunEnd()
        {
            if (!uploader)
                return;
            uploader->current_.reset();
            uploader->currentPhoto_.reset();
            // Cleared before changed() goes out, so listeners already see running() as false.
            uploader->pumping_ = false;
            emit uploader->changed();
        }
    } end{self};

    // Index of the first entry in queue order that can be sent and whose path has not failed in
    // this run, or -1.
    const auto sendableUntried = [&]() {
        for (qsizetype i = 0; i < queue_.size(); ++i) {
            const DriveEntry entry = DriveEntry::parse(queue_[i]);
            if (canSend(entry) && !tried.contains(entry.path))
                return i;
        }
        return qsizetype(-1);
    };

    while (!queue_.isEmpty()) {
        const qsizetype picked = sendableUntried();
        if (picked < 0) {
            // After a failure in this run the rest is tried again later. With nothing tried, the
            // remaining entries wait for a sign-in or an account, which a timer would not bring,
            // so none is set.
            if (!tried.isEmpty())
                retryLater();
            break;
        }
        // Copied, because the queue may be reordered or rewritten during the upload and the index
        // would no longer fit.
        const QString text = queue_[picked];
        const DriveEntry entry = DriveEntry::parse(text);
        const QString name = QFileInfo(entry.path).fileName();
        // A file that is gone can't be uploaded, so its entry leaves the queue without counting as
        // failed.
        if (!QFileInfo::exists(entry.path)) {
            queue_.removeAt(picked);
            saveQueue();
            continue;
        }
        // Taken before the upload: a light copy is gone once it is up.
        const QString identity = entry.identity();
        current_ = entry.path;
        currentPhoto_ = entry.photoIdentity();
        progress_ = 0;
        emit changed();

        DriveUploadJob job;
        job.path = entry.path;
        job.edited = entry.edited();
        job.small = entry.small;
        job.replaceId = replacedId(entry);
        job.target = entry.target;
        job.key = identity;
        job.session = entry.session;
        // Both callbacks hold the guarded pointer, so a late call after the uploader is gone does
        // nothing.
        job.sessionStarted = [self, text](const DriveUploadSession &session) {
            if (self)
                self->keepSession(text, session);
        };
        job.progress = [self](double fraction) {
            if (!self)
                return;
            self->progress_ = fraction;
            emit self->changed();
        };
        const bool withAccount = entry.target && entry.target->account;
        try {
            QCoro::Task<std::optional<QString>> uploading = transport_.upload(std::move(job));
            const std::optional<QString> id = co_await uploading;
            if (!self)
                co_return;
            succeeded(text, entry, identity, id);
            continue;
        } catch (const DriveTargetGone &e) {
            if (!self)
                co_return;
            qCDebug(lcDrive).noquote() << "dropped " + name + " and its order's other uploads: " + e.message();
            dropTarget(text, entry.target);
            continue;
        } catch (const DriveAuthNeeded &) {
            if (!self)
                co_return;
            if (!withAccount) {
                // The desktop entries wait for access; the named accounts' entries go on.
                needsAccess_ = true;
                fail(l10n::tr("Tap \"Allow Drive access\" to start uploading"));
                continue;
            }
            const QString account = *entry.target->account;
            const auto registered = accounts_.constFind(account);
            // Drops the refused token before the account is used again.
            if (registered != accounts_.constEnd() && registered->forget)
                registered->forget();
            fail(l10n::tr("Upload of {file} failed: {error}",
                          {{"file", name}, {"error", l10n::tr("no access to Drive")}}));
            // One refusal may be an outdated token, so another entry of the account gets a chance;
            // a second one ends the run. With a1 and a2 of one account, a1 is refused and moves
            // behind a2, then a2 is refused and the retry timer starts with a2 still in front.
            if (refusedAccounts.contains(account)) {
                retryLater();
                break;
            }
            refusedAccounts.insert(account);
            tried.insert(entry.path);
            moveToBack(text);
            continue;
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            fail(l10n::tr("Upload of {file} failed: {error}", {{"file", name}, {"error", friendly(e)}}));
            failedFiles_.insert(entry.path);
            if (const std::optional<QString> photo = entry.photoIdentity())
                failedFiles_.insert(*photo);
            // Keeps the loop from picking the same file again at once. If a and b both fail, the
            // queue goes a, b to b, a and back to a, b, then the retry is set.
            tried.insert(entry.path);
            moveToBack(text);
            if (sendableUntried() >= 0)
                continue;
            retryLater();
            break;
        }
    }
}

} // namespace lumivare
