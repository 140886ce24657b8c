#pragma once
// One self-service booth session after another: the PIN of an online booking, the booking, the
// style step on a sample shot, the booked minutes of shooting and the QR code of the order page,
// then back to welcome by itself. Lives as long as the kiosk page; every kiosk screen rebuilds
// from changed() and calls the actions below, never touching the state directly. UI thread only.

#include "base/clock.h"
#include "booth/style/booth_style.h"
#include "booth/style/booth_style_host.h"
#include "cloud/online_order.h"
#include "kiosk/session/kiosk_step.h"
#include "l10n/language.h"
#include "library/photo.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace lumivare {

class AppController;
class KioskSettings;

class KioskController : public QObject, public BoothStyleHost, public BoothStyle {
    Q_OBJECT
public:
    static constexpr Milliseconds kTickInterval{250};
    static constexpr Milliseconds kPhoneRetry{3000};
    static constexpr Milliseconds kPhoneErrorRetry{30000};
    static constexpr Milliseconds kWarningShown{10000};
    static constexpr Milliseconds kIdlePromptWait{10000};
    static constexpr Milliseconds kLiveRetry{2000};
    static constexpr Milliseconds kAwakeEvery{60000};
    static constexpr Milliseconds kAwakePulse{2000};
    static constexpr Milliseconds kSampleRetry{3000};
    static constexpr Milliseconds kLiveFrameWait{4000};
    static constexpr double kDefaultSkinSmooth = 0.6;

    explicit KioskController(AppController &app, QObject *parent = nullptr);
    ~KioskController() override;

    // Ends the controller's own work; a background finish runs on to its end.
    void dispose();

    // State.
    AppController &app() const { return app_; }
    KioskSettings &settings() const;
    KioskStep step() const { return step_; }
    const std::optional<OnlineOrder> &onlineOrder() const { return onlineOrder_; }
    const std::optional<OnlineOrderPreview> &orderPreview() const { return orderPreview_; }
    const std::optional<QString> &pendingPin() const { return pendingPin_; }
    const std::optional<QString> &startError() const { return startError_; }
    qint64 warnMinutes() const { return warnMinutes_; }
    qint64 qrSeconds() const { return qrSeconds_; }
    const std::optional<QDateTime> &warningUntil() const { return warningUntil_; }
    const std::optional<QDateTime> &qrUntil() const { return qrUntil_; }
    bool busy() const { return busy_; }
    const std::optional<QDateTime> &endsAt() const { return endsAt_; }
    const std::optional<QString> &sessionFolder() const { return sessionFolder_; }
    const QList<PhotoPtr> &shots() const { return shots_; }
    const std::optional<QString> &liveError() const { return liveError_; }
    bool liveOwned() const { return liveOwned_; }
    bool grid() const { return grid_; }
    int quarterTurns() const { return quarterTurns_; }
    const PhotoPtr &sample() const { return sample_; }
    bool idlePrompt() const { return idlePrompt_; }
    bool askingEnd() const { return askingEnd_; }
    bool liveStarting() const { return liveStarting_; }
    bool waking() const { return waking_; }
    bool sampling() const { return sampling_; }

    Milliseconds timeLeft() const;
    Milliseconds qrLeft() const;
    Milliseconds idlePromptLeft() const;
    // The kiosk look lets the customer choose a style before shooting.
    bool customerStyle() const;
    // The style a new customer starts from, from the kiosk settings.
    KioskStyle startStyle() const;
    static double defaultSkinSmooth() { return kDefaultSkinSmooth; }

    // Customer and staff actions.
    void touch();
    void askEnd();
    void cancelEnd();
    void finishShooting();
    void endSession();
    void staffSkip();
    void reset();
    void setLanguage(l10n::AppLanguage language);
    void restoreLanguage();
    void rotateLive();
    void toggleGrid();
    // The message for the welcome screen, or none when the PIN was taken.
    QCoro::Task<std::optional<QString>> enterPin(QString pin);
    QCoro::Task<> startOnlineSession();
    void cancelPreview();
    QCoro::Task<> refreshSample(bool automatic = false);
    QCoro::Task<> beginShooting();
    QCoro::Task<> startShooting();
    void shoot();

    // BoothStyleHost
    BoothStyleHostKind styleHostKind() const override { return BoothStyleHostKind::kiosk; }
    bool shooting() const override { return step_ == KioskStep::shooting; }
    QList<PhotoPtr> sessionShots() const override { return shots_; }
    PhotoPtr sampleShot() const override { return sample_; }
    std::optional<QString> bookingCode() const override;
    void touchActivity() override { touch(); }
    bool disposed() const override { return disposed_; }
    void notifyStyleChanged() override { notify(); }
    std::optional<Preset> presetById(const QString &id) const override;
    Library &library() override;
    QCoro::Task<> exportPhotos(QList<PhotoPtr> photos) override;
    BoothUploader &uploader() override;
    QualityIssues qualityChecks() const override;
    bool shutterBusy() const override;
    bool shutterCounting() const override;
    void cancelShutter() override;
    void note(const QString &text) override;

signals:
    void changed();

private:
    QDateTime now() const;
    void notify();
    void go(KioskStep step);
    void tick();
    void checkWarning(const QDateTime &now);
    void hideIdlePrompt();
    bool cameraCanShoot() const;
    bool liveViewRunning() const;

    // Order start.
    bool skipsOrder() const;
    QCoro::Task<std::optional<QString>> redeemAndStart(QString pin);
    QCoro::Task<> openOnlineSession(OnlineOrder order);
    // The folder of the order's booth session and whether it was resumed.
    QCoro::Task<std::pair<QString, bool>> startBoothSession(OnlineOrder order);

    // Style step.
    void prepareStyle();
    QCoro::Task<> enterStyle();
    QCoro::Task<std::optional<QByteArray>> nextLiveFrame();
    static void deleteSample(const PhotoPtr &sample);

    // Shooting and finish.
    QCoro::Task<> ensureLiveView(bool first = false);
    void endLiveView();
    QCoro::Task<> listenToPhone();
    void keepCameraAwake(const QDateTime &now);
    QCoro::Task<> awakePulse();
    void onLibrary();
    void onShutter();
    void toFinish();

    AppController &app_;
    std::unique_ptr<Timer> ticker_;
    l10n::AppLanguage language_;
    KioskStep step_ = KioskStep::welcome;
    std::optional<OnlineOrder> onlineOrder_;
    std::optional<OnlineOrderPreview> orderPreview_;
    std::optional<QString> pendingPin_;
    std::optional<QString> startError_;
    qint64 warnMinutes_ = 2;
    qint64 qrSeconds_ = 60;
    QSet<qint64> warned_;
    std::optional<QDateTime> warningUntil_;
    std::optional<QDateTime> qrUntil_;
    bool busy_ = false;
    std::optional<QDateTime> endsAt_;
    std::optional<QString> sessionFolder_;
    QSet<QString> knownPaths_;
    QList<PhotoPtr> shots_;
    std::optional<QString> liveError_;
    bool liveOwned_ = false;
    bool grid_ = true;
    int quarterTurns_ = 0;
    PhotoPtr sample_;
    bool idlePrompt_ = false;
    std::optional<QDateTime> idlePromptUntil_;
    QDateTime lastTouch_;
    bool askingEnd_ = false;
    bool liveStarting_ = false;
    std::optional<QDateTime> liveRetryAt_;
    std::optional<QDateTime> lastAwake_;
    bool waking_ = false;
    bool disposed_ = false;
    quint64 phoneGeneration_ = 0;
    bool sampling_ = false;
    bool autoSampled_ = false;
    std::optional<QDateTime> lastSampleAt_;

    QMetaObject::Connection libraryConnection_;
    QMetaObject::Connection shutterConnection_;
};

} // namespace lumivare
