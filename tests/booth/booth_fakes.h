/*
 * Both fakes are steered and read through public fields. A failure field that holds a text makes
 * its coroutine throw an error with that text; left empty, the call succeeds. Calls are recorded
 * before the failure is thrown, so refused ones show up too. The hooks the booth installs are kept
 * as they are, so a test can call them in the uploader's place.
 */
#pragma once
// Stand-ins for the booth's owner and the Drive uploader: a host over a real library that records
// what it was asked, and an uploader that records every call and fails when told to.

#include "base/errors.h"
#include "booth/core/booth_host.h"
#include "booth/core/booth_uploader.h"
#include "library/library.h"

#include <QStringList>

#include <optional>

namespace lumivare::testing {

class RecordingHost : public BoothHost {
public:
    explicit RecordingHost(Clock &clock, QString defaultFolder) : library_(clock), default_(std::move(defaultFolder)) {}

    Library &library() override { return library_; }
    QString defaultFolder() const override { return default_; }

    QCoro::Task<> openFolder(QString folder) override
    {
        opened.append(folder);
        // Thrown before the library is touched, so after a failed open it still has the folder it
        // had.
        if (openFailure)
            throw FileSystemError(*openFailure);
        auto opening = library_.openFolder(folder);
        co_await opening;
    }

    QCoro::Task<> uploadAllNow() override
    {
        ++uploads;
        if (uploadFailure)
            throw NetworkError(*uploadFailure);
        // Makes the body a coroutine although it awaits nothing, so the throw above reaches
        // whoever awaits the task.
        co_return;
    }

    QStringList opened;
    int uploads = 0;
    std::optional<QString> openFailure;
    std::optional<QString> uploadFailure;

private:
    Library library_;
    QString default_;
};

class RecordingUploader : public BoothUploader {
public:
    std::optional<QString> accountEmail() const override { return email; }
    bool lacksDriveAccess() const override { return noDriveAccess; }
    std::optional<DriveFolder> activeFolder() const override { return active; }

    QCoro::Task<DriveFolder> createFolder(QString name) override
    {
        calls.append(QStringLiteral("createFolder ") + name);
        if (createFailure)
            throw NetworkError(*createFailure);
        // Ids run id-1, id-2 and so on for each uploader, and a failed call uses none up. No
        // creation time is given, so one seen later was set by the caller.
        co_return DriveFolder{QStringLiteral("id-%1").arg(++made), name.trimmed(), std::nullopt};
    }

    void setActiveFolder(std::optional<DriveFolder> folder) override
    {
        // Clearing the active folder is recorded as "none", which keeps it visible among the
        // calls.
        calls.append(QStringLiteral("setActiveFolder ") + (folder ? folder->id : QStringLiteral("none")));
        active = folder;
    }

    QCoro::Task<> setLinkSharing(QString itemId, bool on) override
    {
        calls.append(QStringLiteral("setLinkSharing %1 %2").arg(itemId, on ? "on" : "off"));
        if (shareFailure)
            throw NetworkError(*shareFailure);
        co_return;
    }

    QString folderLink(const QString &folderId) const override
    {
        return QStringLiteral("https://drive.example/folders/") + folderId;
    }

    void setTargetHook(TargetHook hook) override { target = std::move(hook); }
    void setLinkByNameHook(LinkByNameHook hook) override { linkByName = std::move(hook); }

    std::optional<QString> email;
    bool noDriveAccess = false;
    std::optional<DriveFolder> active;
    std::optional<QString> createFailure;
    std::optional<QString> shareFailure;
    QStringList calls;
    int made = 0;
    TargetHook target;
    LinkByNameHook linkByName;
};

} // namespace lumivare::testing
