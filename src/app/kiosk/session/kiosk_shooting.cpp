// The shooting step and its end: the live view the kiosk starts and stops, the shutter button
// and the customer's phone as a remote shutter, the camera's keep-awake pulse, how new shots join
// the session, and the hand-over to the background finish.

#include "kiosk/session/kiosk_controller.h"

#include "booth/core/booth.h"
#include "booth/core/booth_paths.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "kiosk/session/kiosk_finish.h"
#include "kiosk/settings/kiosk_settings.h"
#include "library/library.h"
#include "library/quality_filter.h"

#include <QFileInfo>
#include <QPointer>

namespace lumivare {

QCoro::Task<> KioskController::startShooting()
{
    QPointer<KioskController> self(this);
    go(KioskShootingState());
    listenToPhone(); // runs until the step or the order changes
    auto starting = ensureLiveView(true);
    co_await starting;
    if (self)
        notify();
}

void KioskController::shoot()
{
    touch();
    const auto *shooting = stepState<KioskShootingState>();
    if (!shooting || styleOpen() || shooting->askingEnd)
        return;
    // A press during a countdown cancels it, also when the camera went away meanwhile.
    if (!cameraCanShoot() && !shutterCounting())
        return;
    app_.shutter().shoot(settings().remoteShutter());
}

QCoro::Task<> KioskController::ensureLiveView(bool first)
{
    const KioskLiveState *live = liveState();
    if (!live || liveStarting_ || liveViewRunning())
        co_return;
    if (!first && !(cameraCanShoot() && app_.camera().liveViewPossible()))
        co_return;
    if (live->retryAt && now() < *live->retryAt)
        co_return;
    QPointer<KioskController> self(this);
    CameraService &camera = app_.camera();
    liveStarting_ = true;
    std::optional<QString> error;
    try {
        auto starting = camera.startLiveView();
        error = co_await starting;
    } catch (const std::exception &failure) {
        error = errorText(failure);
    }
    if (!self)
        co_return;
    liveStarting_ = false;
    if (!error)
        liveOwned_ = true;
    // The step that waits for the live view now; it may be the next one.
    if (KioskLiveState *current = liveState()) {
        current->error = error;
        if (error)
            current->retryAt = now().addMSecs(kLiveRetry.count());
        else
            current->retryAt.reset();
    }
    notify();
}

void KioskController::endLiveView()
{
    if (shutterCounting())
        cancelShutter();
    if (!liveOwned_)
        return;
    liveOwned_ = false;
    app_.camera().stopLiveView(); // runs on by itself
}

QCoro::Task<> KioskController::listenToPhone()
{
    const quint64 generation = ++phoneGeneration_;
    if (!session_)
        co_return;
    const QString orderId = session_->booking.order.id;
    QPointer<KioskController> self(this);
    AppController &app = app_;
    const auto listening = [&self, generation, &orderId] {
        return self && !self->disposed_ && self->phoneGeneration_ == generation &&
               self->step() == KioskStep::shooting && self->session_ && self->session_->booking.order.id == orderId;
    };

    // The first answer only sets the count: presses from before the shooting step do not shoot.
    std::optional<qint64> seen;
    while (listening()) {
        Milliseconds pause{0};
        try {
            auto asking = app.online().shutter(orderId, seen);
            const ShutterState state = co_await asking;
            if (!listening() || !state.open)
                co_return;
            if (seen && state.n > *seen && !shutterCounting())
                shoot(); // several presses in one answer give one shot
            seen = state.n;
        } catch (const OnlineOrderException &error) {
            if (!listening())
                co_return;
            pause = error.network() ? kPhoneRetry : kPhoneErrorRetry;
        } catch (const std::exception &) {
            co_return;
        }
        if (pause.count() > 0) {
            auto waiting = app.clock().sleep(pause);
            co_await waiting;
        }
    }
}

void KioskController::keepCameraAwake(const QDateTime &now)
{
    if (liveState() || liveViewRunning()) {
        lastAwake_ = now;
        return;
    }
    if (waking_ || liveStarting_ || !cameraCanShoot() || !app_.camera().supportsLiveView().value_or(false))
        return;
    if (!lastAwake_) {
        lastAwake_ = now;
        return;
    }
    if (lastAwake_->msecsTo(now) < kAwakeEvery.count())
        return;
    lastAwake_ = now;
    waking_ = true;
    awakePulse(); // runs on by itself
}

QCoro::Task<> KioskController::awakePulse()
{
    QPointer<KioskController> self(this);
    QPointer<CameraService> camera(&app_.camera());
    Clock &clock = app_.clock();
    try {
        auto starting = camera->startLiveView(true);
        const std::optional<QString> error = co_await starting;
        if (!error) {
            auto pausing = clock.sleep(kAwakePulse);
            co_await pausing;
            // A style or shooting step that began during the pulse keeps the running live view.
            if (self && !self->disposed_ && self->liveState()) {
                self->liveOwned_ = true;
            } else if (camera) {
                auto stopping = camera->stopLiveView();
                co_await stopping;
            }
        }
    } catch (const std::exception &) {
        // silent: the next pulse comes a minute later
    }
    if (self)
        self->waking_ = false;
}

void KioskController::onLibrary()
{
    if (!session_ || !session_->folder)
        return;
    KioskSession &session = *session_;
    QList<PhotoPtr> fresh;
    const QList<PhotoPtr> &photos = app_.library().photos();
    for (auto it = photos.crbegin(); it != photos.crend(); ++it) // the library keeps the newest first
        if (!session.knownPaths.contains((*it)->path) &&
            samePath(QFileInfo((*it)->path).absolutePath(), *session.folder))
            fresh.append(*it);
    if (fresh.isEmpty()) {
        notify();
        return;
    }
    const QString orderId = session.booking.order.id;
    for (const PhotoPtr &photo : fresh) {
        session.knownPaths.insert(photo->path);
        session.shots.append(photo);
        // With the hold-back filter on, the shot handling has started the check already.
        if (!photo->issues && !app_.quality().enabled())
            app_.checkQuality(photo); // runs on by itself
        app_.drive().enqueue(photo->path);
        app_.uploads().track(orderId, photo->path);
    }
    styleShots(fresh);
    for (const PhotoPtr &photo : fresh)
        if (photo->isEdited())
            makeEdited(photo);
    touch();
    notify();
}

void KioskController::onShutter()
{
    if (step() == KioskStep::shooting)
        notify();
}

void KioskController::toFinish()
{
    if (!session_ || step() == KioskStep::qr)
        return;
    endLiveView();
    closeStyle();
    if (auto *shooting = stepState<KioskShootingState>())
        shooting->askingEnd = false;
    if (!session_)
        return; // a listener of the notifications above ended it
    session_->warningUntil.reset();
    KioskFinish finish;
    finish.order = session_->booking.order;
    finish.folder = session_->folder;
    finish.styling = stylingRuns();
    for (const PhotoPtr &shot : session_->shots)
        if (shot->isEdited())
            finish.edited.append(shot);
    finish.shots = session_->shots;
    finish.video = settings().recordVideo();
    const qint64 qrFor = session_->booking.qrSeconds;
    app_.booth().close();
    go(KioskQrState{now().addSecs(qrFor)});
    // Holds its own copies and a guarded controller: it runs on after a reset and after the
    // kiosk page (and this controller) are gone.
    finishKioskSession(QPointer<AppController>(&app_), std::move(finish));
}

} // namespace lumivare
