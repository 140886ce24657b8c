#pragma once
// The booth's sessions: the recent list (newest first, at most 20 after a start), the current
// session (only while the library has its folder open), starting, resuming, closing and finishing
// sessions, and the Drive folder each session's photos go to.

#include "base/clock.h"
#include "booth/core/booth_session.h"
#include "cloud/drive_target.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class BoothHost;
class BoothUploader;
class Preferences;

class Booth : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSessions = 20;

    // Nothing is read or written before load.
    Booth(BoothHost &host, BoothUploader &uploader, Preferences &preferences, Clock &clock = Clock::system(),
          QObject *parent = nullptr);
    ~Booth() override;

    // The session made current last, while the library's open folder is its folder; else none.
    BoothSessionPtr current() const;
    // current exists and is not finished.
    bool active() const;
    QList<BoothSessionPtr> recent() const;
    int shots() const;
    // From the start to the finish (or to now while unfinished); zero without a current session.
    Milliseconds elapsed() const;
    // A start or finish is under way.
    bool busy() const { return busy_; }
    // The user text of the last Drive failure of a start or finish.
    const std::optional<QString> &problem() const { return problem_; }

    // Reads "booth.sessions" and "booth.current" (a damaged list keeps the sessions before the
    // first bad one), listens to the library, installs the upload hooks, notifies.
    void load();
    // A new session in a new folder under the session root, made current and opened; with
    // linkToDrive, also a Drive folder when an account with Drive access is signed in. Drive
    // errors land in problem; a folder or openFolder failure is thrown (busy cleared first).
    QCoro::Task<BoothSessionPtr> start(std::optional<QString> label = std::nullopt, bool linkToDrive = true,
                                       std::optional<QString> orderId = std::nullopt);
    // Makes the session current again (a finished one stays finished) and opens its folder.
    QCoro::Task<> resume(BoothSessionPtr session);
    // Marks the current unfinished session finished with its shot count.
    void close();
    // Marks the current session finished and, with a Drive account, uploads what is pending and
    // shares the session's Drive folder by link: the link, or none (problem tells why).
    QCoro::Task<std::optional<QString>> finish();
    // Counts the session's shots again when the new photo lies directly in its folder.
    void shotArrived(const QString &path);

signals:
    void changed();

private:
    using SessionRef = std::shared_ptr<BoothSession>;

    SessionRef currentSession() const;
    SessionRef find(const BoothSessionPtr &session) const;
    QDateTime now() const;
    int photoCount() const;
    bool hasDrive() const;
    QString sessionRoot() const;
    void save();
    void add(const SessionRef &session);
    void routeUploads();
    QCoro::Task<> linkDrive(SessionRef session);
    QCoro::Task<std::optional<QString>> driveFolderFor(SessionRef session);
    DriveTarget target(const QString &photoPath) const;
    void linkByName(const QString &name, const QString &folderId);
    void libraryChanged();

    BoothHost &host_;
    BoothUploader &uploader_;
    Preferences &preferences_;
    Clock &clock_;
    bool loaded_ = false;
    QList<SessionRef> sessions_;
    SessionRef storedCurrent_;
    SessionRef lastSeen_;
    bool busy_ = false;
    std::optional<QString> problem_;
    bool hooksInstalled_ = false;
    QMetaObject::Connection libraryConnection_;
};

} // namespace lumivare
