#pragma once
// The Google Drive upload queue: every producer of photos queues files here; they go up one at a
// time, in order, through the Drive transport, and survive a restart in the preferences. Files
// are remembered as uploaded by their photo's folder and key, so a photo of another folder with
// the same name, size or edits still goes up. Emits changed() on every change of the queue, the
// states, the progress or the sign-in.

#include "base/clock.h"
#include "booth/core/booth_uploader.h"
#include "cloud/drive/desktop_google_config.h"
#include "cloud/drive/drive_done_keys.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive/drive_transport.h"
#include "cloud/drive_account.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivare {

class CredentialStore;
class DesktopGoogleAuth;
class Preferences;

// Which files go up automatically.
enum class DriveUploadWhat { originals, edited, both };
QString driveUploadWhatName(DriveUploadWhat what);
std::optional<DriveUploadWhat> driveUploadWhatFromName(const QString &name);
QString driveUploadWhatLabel(DriveUploadWhat what); // translated

class DriveUploader : public QObject, public BoothUploader {
    Q_OBJECT
public:
    // Makes the light copy of a file for the order page; the copy's path, or none.
    using LightCopier = std::function<QCoro::Task<std::optional<QString>>(QString source, bool edited)>;
    using Router = std::function<std::optional<DriveTarget>(const QString &path)>;
    using Linker = std::function<void(const QString &name, const QString &folderId)>;

    static constexpr Milliseconds kRetryDelay{5000};

    // lightCopier: by default the engine's light copies in the private cache folder.
    // network: the HTTP client of the desktop sign-in; by default one of its own.
    DriveUploader(DriveTransport &transport, CredentialStore &credentials, Clock &clock = Clock::system(),
                  DesktopGoogleConfig desktop = DesktopGoogleConfig::fromBuild(), LightCopier lightCopier = {},
                  QNetworkAccessManager *network = nullptr, QObject *parent = nullptr);
    ~DriveUploader() override;

    // Reads the stored queue and settings (entries queued before are replaced), restores the
    // desktop sign-in when the build has one, and starts the worker. The preferences must
    // outlive the uploader.
    QCoro::Task<> load(Preferences &preferences);

    // Queues an original shot, a video or any other file as an original.
    void enqueue(const QString &path);
    void enqueueEdited(const QString &editedPath, const QString &key, const QString &photoPath, bool force = false,
                       bool replace = false) override;
    // An edited copy was saved: queued when uploads are automatic and the kind takes edited copies.
    void editedSaved(const QString &editedPath, const QString &key, const QString &photoPath, bool force = false,
                     bool replace = false);
    // A new shot: queued when uploads are automatic and the kind takes originals.
    void shotArrived(const QString &path);

    UploadState stateOf(const QString &path) const override;
    UploadState editedStateOf(const QString &photoPath, const QString &key) const;
    bool isUploaded(const QString &path) const;
    bool isEditUploaded(const QString &photoPath, const QString &key) const;
    bool hasEditedCopy(const QString &path) const;
    // The key of an original: its file name, "|" and its length (see originalKey).
    static QString key(const QString &path) { return originalKey(path); }
    static QString editedKey(const QString &photoPath, const QByteArray &editText);
    static bool isVideo(const QString &path);

    // Destinations: by the folder that holds a file (written by the kiosk and the event mode),
    // else by the router.
    // Each route set is one of its own: the number that setRoute answers names it, so that its
    // owner removes it and never a route set for the folder after it (by the same order, too).
    quint64 setRoute(const QString &folder, const DriveTarget &target);
    void removeRoute(const QString &folder);
    // The number of the folder's route; none without one.
    std::optional<quint64> routeId(const QString &folder) const;
    // Removes the folder's route only while it is the one of that number.
    void removeRoute(const QString &folder, quint64 id);
    const QMap<QString, DriveTarget> &routes() const { return routes_; }
    void setRouter(Router router) { router_ = std::move(router); }
    void setLinker(Linker linker) { linker_ = std::move(linker); }
    const Linker &linker() const { return linker_; }
    // Studio accounts whose tokens come from the backend ("kiosk").
    void setAccount(const QString &name, DriveAccount account);
    void removeAccount(const QString &name);

    bool autoUpload() const { return auto_; }
    DriveUploadWhat what() const { return what_; }
    const QStringList &queue() const { return queue_; }
    const QSet<QString> &doneKeys() const { return done_.keys(); }
    const DriveDoneKeys &done() const { return done_; }
    const QMap<QString, QString> &editedIds() const { return editedIds_; }
    const QMap<QString, QString> &originalIds() const { return originalIds_; }
    const QMap<QString, QString> &folderIds() const { return folderIds_; }
    // Stores a folder id of the REST client's cache and writes "drive.folderId".
    void cacheFolderId(const QString &key, const QString &id);

    // The target after the backend moved its folders: asks the target's account, then rewrites
    // the queued entries and routes of that account and route and saves the queue. The target
    // comes back unchanged without account, route or a new target; DriveTargetGone passes on.
    QCoro::Task<DriveTarget> relocated(DriveTarget target, bool missing);
    const std::optional<QString> &email() const { return email_; }
    bool needsAccess() const { return needsAccess_; }
    const std::optional<QString> &current() const { return current_; }
    const std::optional<QString> &currentPhoto() const { return currentPhoto_; }
    double progress() const { return progress_; }
    const std::optional<QString> &lastError() const { return lastError_; }
    const QSet<QString> &failedFiles() const { return failedFiles_; }
    bool running() const { return pumping_; }
    bool retryWaiting() const { return retry_ != nullptr; }
    DesktopGoogleAuth *desktop() const { return desktop_.get(); }

    // BoothUploader
    std::optional<QString> accountEmail() const override { return email_; }
    bool lacksDriveAccess() const override { return needsAccess_; }
    std::optional<DriveFolder> activeFolder() const override { return activeFolder_; }
    QCoro::Task<DriveFolder> createFolder(QString name) override;
    void setActiveFolder(std::optional<DriveFolder> folder) override;
    QCoro::Task<> setLinkSharing(QString itemId, bool on) override;
    QString folderLink(const QString &folderId) const override;
    void setTargetHook(TargetHook hook) override { setRouter(std::move(hook)); }
    void setLinkByNameHook(LinkByNameHook hook) override { setLinker(std::move(hook)); }
    void connectChanged(QObject *context, std::function<void()> listener) override;

signals:
    void changed();

private:
    struct Queued {
        QSet<QString> paths;  // queued originals
        QSet<QString> photos; // photo identities of queued edited copies
    };

    bool routed() const { return router_ || !routes_.isEmpty(); }
    std::optional<DriveTarget> resolve(const QString &path) const;
    const Queued &queued() const;
    bool queuedPath(const QString &path) const;
    bool canSend(const DriveEntry &entry) const;
    QCoro::Task<> addWithLight(QString path, DriveTarget target, bool edited, QString text);
    void add(const QString &text);
    void saveQueue();
    void saveMap(const QString &key, const QMap<QString, QString> &map);
    QString followReplacements(QString text);
    void moveToBack(const QString &text);
    // Stores the entry's upload session with it (in memory and in the stored queue).
    void keepSession(const QString &text, const DriveUploadSession &session);
    void succeeded(const QString &text, const DriveEntry &entry, const QString &identity,
                   const std::optional<QString> &id);
    void dropTarget(const QString &text, const std::optional<DriveTarget> &target);
    std::optional<QString> replacedId(const DriveEntry &entry) const;
    QString friendly(const std::exception &error) const;
    void fail(const QString &text);
    void retryLater();
    void startPump();
    QCoro::Task<> pump();
    QCoro::Task<> initDesktop();
    QCoro::Task<std::optional<QString>> token(std::optional<QString> account);
    static QCoro::Task<std::optional<QString>> tokenVia(QPointer<DriveUploader> self, std::optional<QString> account);

    DriveTransport &transport_;
    CredentialStore &credentials_;
    Clock &clock_;
    DesktopGoogleConfig desktopConfig_;
    LightCopier lightCopier_;
    QNetworkAccessManager *network_;
    Preferences *preferences_ = nullptr;
    std::unique_ptr<DesktopGoogleAuth> desktop_;

    bool auto_ = false;
    DriveUploadWhat what_ = DriveUploadWhat::originals;
    QStringList queue_;
    DriveDoneKeys done_;
    QMap<QString, QString> editedIds_;
    QMap<QString, QString> originalIds_;
    QMap<QString, QString> folderIds_;
    std::optional<DriveFolder> activeFolder_;
    QMap<QString, DriveTarget> routes_; // by normalised folder
    QMap<QString, quint64> routeIds_;   // by normalised folder
    quint64 lastRouteId_ = 0;
    Router router_;
    Linker linker_;
    QMap<QString, DriveAccount> accounts_;
    std::optional<QString> email_;
    bool needsAccess_ = false;
    std::optional<QString> current_;
    std::optional<QString> currentPhoto_;
    double progress_ = 0;
    std::optional<QString> lastError_;
    QSet<QString> failedFiles_;

    bool pumping_ = false;
    std::unique_ptr<Timer> retry_;
    std::unique_ptr<Timer> fired_; // the retry timer whose callback runs, kept until the next fires
    QSet<QString> smallCopying_;
    QHash<QString, QString> replacements_; // entry text -> the text that replaced it
    quint64 generation_ = 0;
    mutable quint64 queuedGeneration_ = ~quint64(0);
    mutable Queued queued_;
};

} // namespace lumivare
