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
#include "kiosk/session/kiosk_step_state.h"
#include "l10n/language.h"
#include "library/photo.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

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
    KioskStep step() const { return kioskStepOf(state_); }
    std::optional<OnlineOrder> onlineOrder() const;
    // The booking found by the PIN and the PIN itself, until the booking is redeemed.
    std::optional<OnlineOrderPreview> orderPreview() const;
    std::optional<QString> pendingPin() const;
    std::optional<QString> startError() const;
    qint64 warnMinutes() const;
    qint64 qrSeconds() const;
    std::optional<QDateTime> warningUntil() const;
    std::optional<QDateTime> qrUntil() const;
    bool busy() const { return busy_; }
    std::optional<QDateTime> endsAt() const;
    std::optional<QString> sessionFolder() const;
    const QList<PhotoPtr> &shots() const;
    std::optional<QString> liveError() const;
    bool liveOwned() const { return liveOwned_; }
    bool grid() const { return grid_; }
    int quarterTurns() const { return quarterTurns_; }
    const PhotoPtr &sample() const;
    bool idlePrompt() const;
    bool askingEnd() const;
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
    bool shooting() const override { return step() == KioskStep::shooting; }
    QList<PhotoPtr> sessionShots() const override { return shots(); }
    PhotoPtr sampleShot() const override { return sample(); }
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
    // The only way into a step; the step starts from the given state.
    void go(KioskStepState state);
    // The current step's state when the step is that one, else none.
    template <typename State>
    State *stepState()
    {
        return std::get_if<State>(&state_);
    }
    template <typename State>
    const State *stepState() const
    {
        return std::get_if<State>(&state_);
    }
    // The style's or the shooting's, else none.
    KioskLiveState *liveState();
    const KioskLiveState *liveState() const;
    // The session of that serial still runs.
    bool runs(quint64 serial) const { return session_ && session_->serial == serial; }
    Milliseconds timeLeft(const QDateTime &now) const;
    void tick();
    void checkWarning(const QDateTime &now);
    bool cameraCanShoot() const;
    bool liveViewRunning() const;

    // Order start.
    bool skipsOrder() const;
    QCoro::Task<std::optional<QString>> redeemAndStart(QString pin);
    QCoro::Task<> openOnlineSession(quint64 serial);
    // The folder of the order's booth session and whether it was resumed.
    QCoro::Task<std::pair<QString, bool>> startBoothSession(OnlineOrder order);

    // Style step.
    void prepareStyle();
    QCoro::Task<> enterStyle();
    QCoro::Task<std::optional<QByteArray>> nextLiveFrame();
    // The button always asks the camera, the automatic attempts of a style visit only once.
    bool cameraTurn(bool automatic);
    void keepSample(const QString &path);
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
    KioskStepState state_;
    std::optional<KioskSession> session_;
    quint64 sessionSerial_ = 0; // of the last session started
    QDateTime lastTouch_;
    // Guards of work in flight that may outlive its step or its session.
    bool busy_ = false; // a lookup or a redeem
    bool sampling_ = false;
    bool liveStarting_ = false;
    bool waking_ = false;
    // The camera's, and the live view choices that carry over to the next customer.
    bool liveOwned_ = false;
    std::optional<QDateTime> lastAwake_;
    bool grid_ = true;
    int quarterTurns_ = 0;
    bool disposed_ = false;
    quint64 phoneGeneration_ = 0;

    QMetaObject::Connection libraryConnection_;
    QMetaObject::Connection shutterConnection_;
};

} // namespace lumivare
