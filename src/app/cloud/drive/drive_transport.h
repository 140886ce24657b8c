#pragma once
// The Drive REST calls the upload queue makes, behind an interface so that the queue is tested
// with a scripted peer. Failures: DriveAuthNeeded, DriveHttpError, NetworkError (no connection),
// DriveTargetGone (the backend no longer knows the order's folders).

#include "cloud/drive_target.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lumivare {

// A resumable upload session that Drive opened for a file of that length. It is kept until the
// upload is known to have ended: the answer that completes a file can be lost, and only the
// session can tell afterwards whether the file arrived.
struct DriveUploadSession {
    QString address;
    qint64 length = 0;

    bool operator==(const DriveUploadSession &) const = default;
};

// One file to upload.
struct DriveUploadJob {
    QString path;
    bool edited = false;
    bool small = false;                   // a light copy for the order page
    std::optional<QString> replaceId;     // the Drive file this upload replaces
    std::optional<DriveTarget> target;    // none: the active folder or the root
    std::function<void(double)> progress; // fraction of the bytes sent, 0..1
    // What the queue remembers the upload by; Drive keeps it with the file, so that a file whose
    // session is gone can still be found.
    QString key;
    std::optional<DriveUploadSession> session; // an earlier try's session, resumed
    // A new session was opened: it belongs with the queue entry from now on.
    std::function<void(const DriveUploadSession &)> sessionStarted;
};

// How the transport gets its bearer tokens from the uploader.
struct DriveTokens {
    // For the named account (none: the desktop sign-in); none when there is no token.
    std::function<QCoro::Task<std::optional<QString>>(std::optional<QString> account)> token;
    // Drive refused the desktop access token (401): the next call fetches a new one.
    std::function<void()> forgetDesktopToken;
};

class DriveTransport {
public:
    virtual ~DriveTransport() = default;

    // Called once by the uploader that uses this transport.
    virtual void bind(DriveTokens tokens) = 0;
    // The new Drive file id, or none when Drive's answer held none.
    virtual QCoro::Task<std::optional<QString>> upload(DriveUploadJob job) = 0;
    // A new folder of the trimmed name under the program's root folder.
    virtual QCoro::Task<DriveFolder> createFolder(QString name) = 0;
    virtual QCoro::Task<> setLinkSharing(QString itemId, bool on) = 0;
    virtual QString folderLink(const QString &folderId) const = 0;
};

} // namespace lumivare
