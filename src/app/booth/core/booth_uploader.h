#pragma once
// What the booth needs of the Google Drive uploader: folders for sessions, link sharing, and two
// hooks through which the uploader asks where a session's photos go; and the upload states of
// files, which the upload report counts per order.

#include "cloud/drive_target.h"
#include "cloud/upload_state.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lumivare {

class BoothUploader {
public:
    // Asked for a photo that no route of the uploader's own claims: its destination, or none.
    using TargetHook = std::function<std::optional<DriveTarget>(const QString &photoPath)>;
    // Told after the uploader found or made a Drive folder by name for a target without a usable id.
    using LinkByNameHook = std::function<void(const QString &folderName, const QString &folderId)>;

    virtual ~BoothUploader() = default;

    // The signed-in account's e-mail; none when no account is signed in.
    virtual std::optional<QString> accountEmail() const = 0;
    // The signed-in account did not grant Drive access.
    virtual bool lacksDriveAccess() const = 0;
    virtual std::optional<DriveFolder> activeFolder() const = 0;

    // A folder of the trimmed name under the program's own folder on Drive; a failed request throws.
    virtual QCoro::Task<DriveFolder> createFolder(QString name) = 0;
    // Where uploads without a route of their own go (none: nowhere); stored and notified.
    virtual void setActiveFolder(std::optional<DriveFolder> folder) = 0;
    // On: anyone with the link may view the item; off: no such permission remains. Throws on failure.
    virtual QCoro::Task<> setLinkSharing(QString itemId, bool on) = 0;
    // The public web address of the folder.
    virtual QString folderLink(const QString &folderId) const = 0;

    // Queues an edited copy for upload unless an upload of that key is done or already queued
    // (without force); with routes installed and none for the source photo, nothing is queued.
    // An uploader without a queue queues nothing.
    virtual void enqueueEdited(const QString &editedPath, const QString &key, const QString &sourcePath,
                               bool force = false, bool replace = false)
    {
        Q_UNUSED(editedPath);
        Q_UNUSED(key);
        Q_UNUSED(sourcePath);
        Q_UNUSED(force);
        Q_UNUSED(replace);
    }

    virtual void setTargetHook(TargetHook hook) = 0;
    virtual void setLinkByNameHook(LinkByNameHook hook) = 0;

    // The upload state of a file; an uploader without a queue has none for every file.
    virtual UploadState stateOf(const QString &path) const
    {
        Q_UNUSED(path);
        return UploadState::none;
    }
    // Runs the listener after every change of the states that stateOf answers, for as long as
    // context lives (as QObject::connect does with a context object); an uploader without a
    // queue never changes.
    virtual void connectChanged(QObject *context, std::function<void()> listener)
    {
        Q_UNUSED(context);
        Q_UNUSED(listener);
    }
};

} // namespace lumivare
