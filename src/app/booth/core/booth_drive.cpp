// The Drive side of the booth: session folders on Drive, sharing at the finish, and the hooks by
// which the uploader learns where a session's photos go.
#include "booth/core/booth.h"

#include "base/errors.h"
#include "booth/core/booth_host.h"
#include "booth/core/booth_paths.h"
#include "booth/core/booth_uploader.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcBooth, "lumivare.booth")

// What a failure that is no exception reads as.
const QString kUnknownError = QStringLiteral("unknown error");

// Started and left to run: a failure only reaches the debug log.
QCoro::Task<> uploadQuietly(BoothHost &host)
{
    try {
        auto upload = host.uploadAllNow();
        co_await upload;
    } catch (...) {
        // No caller awaits this task, so an exception that left it would reach nobody; every
        // failure is caught and logged here.
        qCDebug(lcBooth).noquote() << "upload: " + errorText(std::current_exception(), kUnknownError);
    }
}

} // namespace

// Both conditions count: an account can be signed in without having granted Drive access, and then
// sessions stay local.
bool Booth::hasDrive() const
{
    return uploader_.accountEmail().has_value() && !uploader_.lacksDriveAccess();
}

void Booth::routeUploads()
{
    // Installs the hooks once, and only when there is a session to route for; calling it again
    // after that does nothing.
    if (sessions_.isEmpty() || hooksInstalled_)
        return;
    hooksInstalled_ = true;
    // The uploader keeps the hooks and may call them after the booth is gone, so they hold a
    // guarded pointer and answer nothing once it is null.
    const QPointer<Booth> self(this);
    uploader_.setTargetHook([self](const QString &photoPath) -> std::optional<DriveTarget> {
        if (!self)
            return std::nullopt;
        return self->target(photoPath);
    });
    uploader_.setLinkByNameHook([self](const QString &name, const QString &folderId) {
        if (self)
            self->linkByName(name, folderId);
    });
}

namespace {

// A target of the booth's making: only the folder id and name are known.
DriveTarget folderTarget(const std::optional<QString> &id, const QString &name)
{
    DriveTarget target;
    target.id = id;
    target.name = name;
    return target;
}

} // namespace

// Picks the destination in three steps: the session whose folder directly holds the photo, else
// the uploader's active folder, else an empty target. A photo in a subfolder of a session's folder
// does not match that session. A session without a Drive id still wins over the active folder: its
// target carries the name alone, and linkByName stores the id once the uploader reports it.
DriveTarget Booth::target(const QString &photoPath) const
{
    const QString folder = QFileInfo(photoPath).absolutePath();
    for (const SessionRef &session : sessions_)
        if (samePath(session->folder, folder))
            return folderTarget(session->driveFolderId, session->name);
    if (const std::optional<DriveFolder> active = uploader_.activeFolder())
        return folderTarget(active->id, active->name);
    return DriveTarget{};
}

void Booth::linkByName(const QString &name, const QString &folderId)
{
    for (const SessionRef &session : sessions_) {
        // Only a session still without an id takes the reported one, so an existing link is never
        // replaced. With two unlinked sessions of the same name, the first in the list gets it and
        // the search stops.
        if (session->name == name && !session->driveFolderId) {
            session->driveFolderId = folderId;
            save();
            emit changed();
            return;
        }
    }
}

// Makes sure the session has a Drive folder and, if it is the current one, makes that the
// uploader's active folder. Failures do not leave this function; they end up as text in problem_.
QCoro::Task<> Booth::linkDrive(SessionRef session)
{
    if (!hasDrive())
        co_return;
    QPointer<Booth> self(this);
    std::exception_ptr failure;
    try {
        // A session that already has an id keeps its folder, so repeated calls create no second
        // one.
        if (!session->driveFolderId) {
            auto creating = uploader_.createFolder(session->name);
            const DriveFolder folder = co_await creating;
            // The booth can be destroyed while the request runs; from here on no member may be
            // touched before this check.
            if (!self)
                co_return;
            session->driveFolderId = folder.id;
            save();
        }
        // Another session may have become current during the wait, and its uploads must not be
        // sent to this folder.
        if (currentSession() == session)
            uploader_.setActiveFolder(DriveFolder{*session->driveFolderId, session->name, session->started});
    } catch (...) {
        failure = std::current_exception();
    }
    // After a failed creation the session still has no id, so the next call tries again.
    if (failure && self)
        problem_ = l10n::tr(
            QStringLiteral("Could not create \"{name}\" on Drive yet: {error}"),
            {{QStringLiteral("name"), session->name}, {QStringLiteral("error"), errorText(failure, kUnknownError)}});
}

QCoro::Task<std::optional<QString>> Booth::driveFolderFor(SessionRef session)
{
    auto linking = linkDrive(session);
    co_await linking;
    // A copy: QCoro's return_value moves from any lvalue it is given, which would empty the field.
    std::optional<QString> folderId = session->driveFolderId;
    co_return folderId;
}

QCoro::Task<std::optional<QString>> Booth::finish()
{
    // The shared pointer keeps this session alive through the waits below, even if the booth drops
    // it or another becomes current.
    const SessionRef session = currentSession();
    if (!session)
        co_return std::nullopt;
    QPointer<Booth> self(this);
    busy_ = true;
    problem_.reset();
    // Finishing a session a second time keeps its first finish time but counts the shots again.
    if (!session->finished)
        session->finished = now();
    session->shots = photoCount();
    // Saved and announced before any Drive work, so the session stays finished even when sharing
    // fails.
    save();
    emit changed();

    std::optional<QString> link;
    if (hasDrive()) {
        std::exception_ptr failure;
        try {
            // Not awaited: the uploads run alongside, and the link can be returned before they are
            // done.
            uploadQuietly(host_);
            auto finding = driveFolderFor(session);
            const std::optional<QString> folderId = co_await finding;
            // Without an id there is nothing to share; linkDrive has then already put the reason
            // into problem_.
            if (self && folderId) {
                auto sharing = uploader_.setLinkSharing(*folderId, true);
                co_await sharing;
                if (self) {
                    session->shareLink = uploader_.folderLink(*folderId);
                    save();
                    link = session->shareLink;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && self)
            problem_ = l10n::tr(QStringLiteral("Could not share \"{name}\" on Drive: {error}"),
                                {{QStringLiteral("name"), session->name},
                                 {QStringLiteral("error"), errorText(failure, kUnknownError)}});
    }
    if (!self)
        co_return std::nullopt;
    // Drive exceptions were caught above, so busy_ is cleared after failures too.
    busy_ = false;
    emit changed();
    co_return link;
}

} // namespace lumivare
