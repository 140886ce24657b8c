#pragma once

#include "base/clock.h"
#include "booth/slot_frame.h"
#include "cloud/device_link.h"
#include "cloud/drive_account.h"
#include "cloud/drive_target.h"
#include "cloud/online_order.h"
#include "cloud/studio_event.h"

#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivare {

class KioskSettings;

// The Drive folders of an order as the backend names them.
struct DriveFields {
    std::optional<QString> account = std::nullopt;
    std::optional<QString> editedId = std::nullopt;
    std::optional<QString> folderId = std::nullopt;
    std::optional<QString> originalsId = std::nullopt;
    std::optional<QString> previewId = std::nullopt;
    std::optional<QString> videosId = std::nullopt;
};

// The one client of the studio backend: JSON over HTTPS under the kiosk settings' apiBase.
// Every operation fails with OnlineOrderException (see the header of that name) unless its
// comment says otherwise; the settings are read at every call. Lives as long as the program.
class OnlineOrders : public QObject {
    Q_OBJECT
public:
    // Gives the machine identifier (trimmed, not empty) or none; asked at every signed call.
    using MachineIdSource = std::function<QCoro::Task<std::optional<QString>>()>;

    // network: the HTTP client to use (tests observe it); by default one of its own.
    OnlineOrders(KioskSettings &settings, Clock &clock, MachineIdSource machineId = {},
                 QNetworkAccessManager *network = nullptr, QObject *parent = nullptr);
    ~OnlineOrders() override;

    // The kiosk has a key (one holding a ".") and a backend address: it counts as signed in.
    bool configured() const;
    // Shown for failures that are not an OnlineOrderException.
    static QString networkMessage();
    // The platform sent when the kiosk links itself to a studio account.
    static QString platformName() { return QStringLiteral("linux"); }

    // Orders.
    QCoro::Task<OnlineOrderPreview> lookup(const QString &pin);
    QCoro::Task<RedeemResult> redeem(const QString &pin);
    // The phone remote shutter; with a count of presses already seen a long poll of 40 s.
    QCoro::Task<ShutterState> shutter(const QString &orderId, std::optional<qint64> after = std::nullopt);
    // Closes the order, trying five times (5 s, 30 s, 120 s, 300 s apart); never throws.
    QCoro::Task<bool> finishInBackground(QString orderId, qint64 shots);
    QCoro::Task<> reportUploads(const QString &orderId, const UploadCounts &counts);

    // Drive destinations and access for the account "kiosk".
    static DriveTarget driveTarget(const OnlineOrder &order);
    static DriveTarget target(const QString &route, const QString &name, const DriveFields &fields);
    // A repaired target, or none to keep the old one. Throws only DriveTargetGone.
    QCoro::Task<std::optional<DriveTarget>> relocate(const DriveTarget &target, bool missing);
    // A Drive access token for the studio's Drive, or none; never throws. Reused for at most a
    // minute and never within its last minute; concurrent callers share one request.
    QCoro::Task<std::optional<QString>> driveToken();
    void forgetToken();
    const DriveAccount &driveAccount();

    // Events, frames and looks.
    QCoro::Task<StudioEvent> startEvent(const QString &name);
    QCoro::Task<QString> shareEvent(const QString &eventId);
    QCoro::Task<> eventStats(const QString &eventId, qint64 shots, qint64 prints);
    // The studio's slot frames, image addresses made absolute against apiBase.
    QCoro::Task<QList<SlotFrame>> frames();
    // The bytes at an absolute http(s) address, within 60 s, without the kiosk's headers.
    QCoro::Task<QByteArray> download(const QString &url);
    // target: "kiosk", "guest" or "both".
    QCoro::Task<> useTheme(const QString &lookId, const QString &target);

    // The studio account and the device link.
    QCoro::Task<QJsonObject> me(); // the account object as the backend sent it
    QCoro::Task<> signOut();
    QCoro::Task<DeviceLinkCode> startLink(const QString &kioskName);
    // The approval once the backend reports it, else none.
    QCoro::Task<std::optional<LinkApproval>> pollLink(const QString &deviceCode);

private:
    struct TokenCache {
        std::optional<QString> token;
        std::optional<QDateTime> expiresAt;
        std::optional<QDateTime> fetchedAt;
        std::optional<QString> account;
        std::optional<QFuture<std::optional<QString>>> load;
    };

    QUrl uri(const QString &path) const;
    QCoro::Task<QJsonObject> call(QByteArray method, QString path, std::optional<QJsonObject> body = std::nullopt,
                                  std::optional<Milliseconds> wait = std::nullopt);
    QCoro::Task<QJsonObject> send(QByteArray method, QString path, std::optional<QJsonObject> body, bool auth,
                                  std::optional<Milliseconds> wait);
    QCoro::Task<std::optional<DriveTarget>> relocateOrder(QString route, DriveTarget old, bool missing);
    QCoro::Task<std::optional<DriveTarget>> relocateEvent(QString eventRoute, DriveTarget old, bool missing);
    QCoro::Task<std::optional<QString>> loadToken();
    static QCoro::Task<> shareTokenLoad(QPointer<OnlineOrders> self,
                                        std::shared_ptr<QPromise<std::optional<QString>>> promise);

    KioskSettings &settings_;
    Clock &clock_;
    MachineIdSource machineId_;
    QPointer<QNetworkAccessManager> network_;
    TokenCache tokens_;
    std::optional<DriveAccount> driveAccount_;
};

// An identifier made safe as one path segment.
QString pathComponent(const QString &text);

} // namespace lumivare
