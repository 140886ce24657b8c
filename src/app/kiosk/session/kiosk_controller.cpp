// The kiosk controller as a whole: construction and end of life, the 250 ms tick with its time
// warnings, idle prompt and automatic return, the small actions of the screens and the staff
// menu, and what the style step asks of its host.

#include "kiosk/session/kiosk_controller.h"

#include "booth/style/booth_style.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "export/export_service.h"
#include "kiosk/settings/kiosk_settings.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "platform/usage.h"
#include "presets/preset_store.h"

#include <QFile>

namespace lumivare {

// The language in force at this moment is kept in language_, and reset() returns to it after each
// guest.
KioskController::KioskController(AppController &app, QObject *parent)
    : QObject(parent), BoothStyle(static_cast<BoothStyleHost &>(*this)), app_(app),
      language_(l10n::Language::instance().language())
{
    lastTouch_ = now();
    Usage::instance().state(QStringLiteral("kiosk"), kioskStepName(KioskStep::welcome));
    libraryConnection_ = connect(&app_.library(), &Library::changed, this, &KioskController::onLibrary);
    shutterConnection_ = connect(&app_.shutter(), &Shutter::changed, this, &KioskController::onShutter);
    // Started last, so that the state tick() reads is already set.
    ticker_ = app_.clock().periodic(kTickInterval, [this] { tick(); });
}

KioskController::~KioskController()
{
    dispose();
}

void KioskController::dispose()
{
    // Makes a second call harmless: the destructor calls this again after an earlier dispose().
    if (disposed_)
        return;
    // Set before the teardown, so that notify() stays silent for anything the steps below stir up.
    disposed_ = true;
    Usage::instance().state(QStringLiteral("kiosk"), std::nullopt);
    ++phoneGeneration_;
    ticker_.reset();
    disconnect(libraryConnection_);
    disconnect(shutterConnection_);
    endLiveView();
}

KioskSettings &KioskController::settings() const
{
    return app_.kiosk();
}

QDateTime KioskController::now() const
{
    return app_.clock().now();
}

void KioskController::notify()
{
    if (!disposed_)
        emit changed();
}

bool KioskController::cameraCanShoot() const
{
    const CameraService &camera = app_.camera();
    // A camera that does not yet know whether it can capture counts as one that cannot.
    return camera.status() == CameraStatus::ready && camera.canCapture().value_or(false);
}

bool KioskController::liveViewRunning() const
{
    return app_.camera().liveViewActive();
}

// The step is dealt with first and may end the tick early; warnings, the idle check and the
// closing notify() are reached only by a step that goes on. The welcome step returns at once and
// so sends no change signal.
void KioskController::tick()
{
    const QDateTime now = this->now();
    keepCameraAwake(now);
    switch (step()) {
    case KioskStep::welcome:
        return;
    case KioskStep::order:
        break;
    case KioskStep::style: {
        ensureLiveView();
        const auto *style = stepState<KioskStyleState>();
        // A sample is taken only when there is none, none is under way and the camera is live.
        // After an attempt the next waits kSampleRetry; without an earlier one it starts at once.
        if (style && !sample() && !sampling_ && cameraCanShoot() && liveViewRunning() &&
            (!style->lastSampleAt || style->lastSampleAt->msecsTo(now) >= kSampleRetry.count()))
            refreshSample(true);
        if (timeLeft(now).count() == 0) {
            toFinish();
            return;
        }
        break;
    }
    case KioskStep::shooting:
        ensureLiveView();
        // A countdown that runs at the end of the booked time still fires first.
        if (timeLeft(now).count() == 0 && !shutterCounting() && !shutterBusy()) {
            toFinish();
            return;
        }
        break;
    case KioskStep::qr:
        // Until the deadline each tick only notifies; a tick exactly at it already resets. The QR
        // step must always carry its own state, which is read here without a test.
        if (now < stepState<KioskQrState>()->until) {
            notify();
            return;
        }
        reset();
        return;
    }

    if (session_)
        checkWarning(now);
    // A running session and a backend call in flight never count as idle.
    if (busy_ || session_)
        lastTouch_ = now;
    // Only the order step can stand idle: the later steps always have a session.
    if (auto *order = stepState<KioskOrderState>()) {
        // Idling has two stages. With idleSeconds at 60, the prompt goes up once 60,000 ms have
        // passed since the last touch; if it then stands for kIdlePromptWait, the kiosk resets.
        // touch() takes the prompt down.
        if (order->idlePromptUntil) {
            if (now >= *order->idlePromptUntil) {
                reset();
                return;
            }
        } else if (lastTouch_.msecsTo(now) >= settings().idleSeconds() * 1000) {
            order->idlePromptUntil = now.addMSecs(kIdlePromptWait.count());
        }
    }
    notify();
}

void KioskController::checkWarning(const QDateTime &now)
{
    KioskSession &session = *session_;
    const Milliseconds left = timeLeft(now);
    // Each threshold warns once, as warned remembers it. With warnMinutes at 5 the warnings come
    // at 300 s and 30 s left; a first check at 20 s marks both and shows one. With 0 minutes the
    // first never fires, because the time left must be above 0.
    for (const qint64 threshold : {session.booking.warnMinutes * 60, qint64(30)}) {
        if (left.count() > 0 && left.count() <= threshold * 1000 && !session.warned.contains(threshold)) {
            session.warned.insert(threshold);
            session.warningUntil = now.addMSecs(kWarningShown.count());
        }
    }
    if (session.warningUntil && now >= *session.warningUntil)
        session.warningUntil.reset();
}

void KioskController::touch()
{
    lastTouch_ = now();
    auto *order = stepState<KioskOrderState>();
    // Only a standing prompt calls for a redraw; other touches just move the idle clock.
    if (order && order->idlePromptUntil) {
        order->idlePromptUntil.reset();
        notify();
    }
}

void KioskController::askEnd()
{
    touch();
    if (!session_ || step() != KioskStep::shooting || shutterBusy())
        return;
    // A running countdown is cancelled so that no picture is taken behind the question. A busy
    // shutter has already turned the request away above.
    if (shutterCounting())
        cancelShutter();
    if (auto *shooting = stepState<KioskShootingState>()) {
        shooting->askingEnd = true;
        notify();
    }
}

void KioskController::cancelEnd()
{
    touch();
    auto *shooting = stepState<KioskShootingState>();
    if (!shooting || !shooting->askingEnd)
        return;
    shooting->askingEnd = false;
    notify();
}

void KioskController::finishShooting()
{
    touch();
    if (!session_ || step() != KioskStep::shooting)
        return;
    if (shutterCounting())
        cancelShutter();
    toFinish();
}

void KioskController::endSession()
{
    // Without a session, or with the QR code already showing, there is nothing left to finish, so
    // the kiosk goes straight back to the welcome.
    if (!session_ || step() == KioskStep::qr)
        reset();
    else
        toFinish();
}

void KioskController::staffSkip()
{
    switch (step()) {
    case KioskStep::welcome:
        return;
    case KioskStep::order:
        startOnlineSession(); // runs on by itself; a failure shows as startError
        return;
    case KioskStep::style:
        beginShooting();
        return;
    case KioskStep::shooting:
        finishShooting();
        return;
    case KioskStep::qr:
        reset();
        return;
    }
}

void KioskController::reset()
{
    endLiveView();
    // Fetched before resetStyle(), which may forget it; the pointer held here still gives the path
    // of the file to delete.
    const PhotoPtr leftSample = sample();
    session_.reset();
    resetStyle(startStyle());
    deleteSample(leftSample);
    restoreLanguage();
    go(KioskWelcomeState());
}

void KioskController::setLanguage(l10n::AppLanguage language)
{
    touch();
    // language_ is left as it was, so the guest's choice lasts only until reset().
    l10n::Language::instance().set(language);
}

void KioskController::restoreLanguage()
{
    l10n::Language &current = l10n::Language::instance();
    if (current.language() != language_)
        current.set(language_);
}

void KioskController::rotateLive()
{
    touch();
    // Stays within 0 to 3: a fourth turn goes from 3 back to 0.
    quarterTurns_ = (quarterTurns_ + 1) % 4;
    notify();
}

void KioskController::toggleGrid()
{
    touch();
    grid_ = !grid_;
    notify();
}

void KioskController::deleteSample(const PhotoPtr &sample)
{
    if (sample)
        QFile::remove(sample->path); // a file left behind does no harm
}

// What the style step asks of its host.

std::optional<Preset> KioskController::presetById(const QString &id) const
{
    return app_.presets().byId(id);
}

Library &KioskController::library()
{
    return app_.library();
}

QCoro::Task<> KioskController::exportPhotos(QList<PhotoPtr> photos)
{
    // Taken before the wait, so nothing after it reads a member. The photos are passed by value
    // because the coroutine must own its list.
    AppController &app = app_;
    auto exporting = app.exports().exportPhotos(std::move(photos), app.library());
    co_await exporting;
}

BoothUploader &KioskController::uploader()
{
    return app_.drive();
}

QualityIssues KioskController::qualityChecks() const
{
    return app_.quality().checks();
}

bool KioskController::shutterBusy() const
{
    return app_.shutter().busy();
}

bool KioskController::shutterCounting() const
{
    // The presence of a countdown decides, not its value, so one standing at 0 still counts.
    return app_.shutter().countdown().has_value();
}

void KioskController::cancelShutter()
{
    app_.shutter().cancel();
}

void KioskController::note(const QString &text)
{
    app_.camera().note(text);
}

} // namespace lumivare
