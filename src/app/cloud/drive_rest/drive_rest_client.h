#pragma once
// The Google Drive API v3 client of the upload queue: resumable uploads that resume at the
// offset Drive reports, the existence check, link sharing, and the destinations (folders found
// or made by name under the program's root, cached, and checked against Drive before each use).

#include "base/clock.h"
#include "cloud/drive/drive_transport.h"
#include "cloud/drive_rest/drive_http.h"
#include "cloud/drive_rest/drive_queue_hooks.h"
#include "cloud/drive_rest/drive_rest_settings.h"

#include <QList>
#include <QMap>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivare {

struct DrivePermission {
    QString id;
    QString type;
    QString role;
    std::optional<QString> emailAddress;
    std::optional<QString> displayName;
};

inline const QString kDriveRootName = QStringLiteral("Lumivare");
inline const QString kDriveLegacyRootName = QStringLiteral("Zelk Studio");
inline const QString kDriveOriginalsName = QStringLiteral("Ảnh gốc");
inline const QString kDriveEditedName = QStringLiteral("Ảnh đã chỉnh");
inline const QString kDriveVideosName = QStringLiteral("Video");
inline const QString kDriveFolderMime = QStringLiteral("application/vnd.google-apps.folder");
// The appProperties key under which an uploaded file keeps its upload key.
inline const QString kUploadKeyProperty = QStringLiteral("lumivareUpload");

class DriveRestClient : public DriveTransport {
public:
    static constexpr int kSendAttempts = 5;

    // network: the HTTP client to use; by default one of its own.
    explicit DriveRestClient(Clock &clock = Clock::system(),
                             DriveRestSettings settings = DriveRestSettings::fromBuild(),
                             QNetworkAccessManager *network = nullptr);
    ~DriveRestClient() override;

    void setHooks(DriveQueueHooks hooks) { hooks_ = std::move(hooks); }

    // DriveTransport
    void bind(DriveTokens tokens) override { tokens_ = std::move(tokens); }
    QCoro::Task<std::optional<QString>> upload(DriveUploadJob job) override;
    QCoro::Task<DriveFolder> createFolder(QString name) override;
    QCoro::Task<> setLinkSharing(QString itemId, bool on) override;
    QString folderLink(const QString &folderId) const override;

    // The file or folder exists and is not in the trash.
    QCoro::Task<bool> exists(QString id);
    QCoro::Task<QList<DrivePermission>> permissions(QString id);
    QCoro::Task<> removePermission(QString id, QString permissionId);

    // Destinations
    QCoro::Task<QString> rootFolderId();
    // Finds or makes the folder of the name under the parent (none: the top of the Drive).
    QCoro::Task<QString> folder(QString name, std::optional<QString> parent, std::optional<QString> account = {});
    QCoro::Task<QString> parentFor(std::optional<DriveTarget> target, bool edited, bool small, bool video);

    // The Drive query text that finds a folder of the name (under the parent, when given).
    static QString folderQuery(const QString &name, const std::optional<QString> &parent);
    // The query text that finds a file of the name carrying the upload key (in the folder, when given).
    static QString uploadedQuery(const QString &name, const QString &uploadProperty,
                                 const std::optional<QString> &parent);
    // The value kept in a file's appProperties for the queue's upload key: its SHA-256 in
    // hexadecimal (Drive allows 124 bytes for a property, and local paths stay local).
    static QString uploadProperty(const QString &key);

private:
    QCoro::Task<QNetworkRequest> request(QString path, std::optional<QString> account);
    QCoro::Task<DriveAnswer> call(QByteArray method, QString path, std::optional<QString> account, QByteArray body = {},
                                  QByteArray contentType = {});
    void check(const DriveAnswer &answer) const;
    QCoro::Task<DriveAnswer> startSession(QString path, qint64 length, std::optional<QString> replaceId,
                                          std::optional<DriveTarget> target, bool edited, bool small,
                                          QString uploadProperty);
    // Starts a session for the job and hands it to the job's sessionStarted; its address.
    QCoro::Task<QString> openSession(const DriveUploadJob &job, std::optional<DriveTarget> target, qint64 length,
                                     QString uploadProperty);
    // Drive's answer to "how much of the file do you have" for the session.
    QCoro::Task<DriveAnswer> askStatus(QString session, qint64 length, std::optional<QString> account);
    // The id of the job's file when an earlier session completed it: a file of its name in its
    // folder (or the file it replaces) that carries its upload key.
    QCoro::Task<std::optional<QString>> findUploaded(const DriveUploadJob &job, std::optional<DriveTarget> target,
                                                     QString uploadProperty);
    QCoro::Task<DriveAnswer> sendBytes(QString session, QString path, qint64 offset, qint64 length,
                                       std::optional<QString> account, std::function<void(double)> progress);
    QCoro::Task<std::optional<QString>> findFolder(QString name, std::optional<QString> parent,
                                                   std::optional<QString> account);
    QCoro::Task<> adoptLegacyRoot();
    QCoro::Task<QString> folderFor(bool edited);
    QCoro::Task<DriveTarget> relocated(DriveTarget target, bool missing);
    std::optional<QString> cached(const QString &key) const;
    void cache(const QString &key, const QString &id);

    Clock &clock_;
    DriveRestSettings settings_;
    std::unique_ptr<QNetworkAccessManager> ownNetwork_;
    QNetworkAccessManager &network_;
    DriveHttp http_;
    DriveTokens tokens_;
    DriveQueueHooks hooks_;
    QMap<QString, QString> folderIds_; // used when no hook keeps the cache
};

} // namespace lumivare
