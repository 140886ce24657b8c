// The event controller as a whole: construction and end of life, the derived state, the 500 ms
// tick with the review of new shots, live view, shooting and viewing, saving the running event,
// committing the style and what the style step asks of its host.

#include "event/event_controller.h"

#include "booth/core/booth_paths.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "event/event_log.h"
#include "export/export_service.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "platform/usage.h"
#include "presets/preset_store.h"

#include <QFileInfo>

#include <algorithm>

namespace lumivare {

namespace {

const QString kUsageArea = QStringLiteral("event");

} // namespace

QString eventStepName(EventStep step)
{
    return step == EventStep::print ? QStringLiteral("print") : QStringLiteral("shooting");
}

// The style base receives this object as its host before the members below exist, so the styles
// are set in the body, once setup_ is constructed.
EventController::EventController(AppController &app, QObject *parent)
    : QObject(parent), BoothStyle(static_cast<BoothStyleHost &>(*this)), app_(app)
{
    setStyles(setup_.style());
    Usage::instance().state(kUsageArea, eventStepName(EventStep::shooting));
    libraryConnection_ = connect(&app_.library(), &Library::changed, this, &EventController::onLibrary);
    shutterConnection_ = connect(&app_.shutter(), &Shutter::changed, this, &EventController::onShutter);
    ticker_ = app_.clock().periodic(kTickInterval, [this] { tick(); });
}

EventController::~EventController()
{
    dispose();
}

// The destructor calls this too, so a second call returns at the flag. The flag is set before the
// rest, which keeps notify() silent while the live view stops and keeps a later setStep() from
// reporting a usage state again after it was cleared here.
void EventController::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    Usage::instance().state(kUsageArea, std::nullopt);
    ticker_.reset();
    disconnect(libraryConnection_);
    disconnect(shutterConnection_);
    stopLiveView();
}

std::optional<SavedEvent> EventController::saved(const Preferences &preferences)
{
    return SavedEvent::load(preferences);
}

KioskSettings &EventController::settings() const
{
    return app_.kiosk();
}

OnlineOrders &EventController::onlineOrders() const
{
    return app_.online();
}

QDateTime EventController::now() const
{
    return app_.clock().now();
}

void EventController::notify()
{
    if (!disposed_)
        emit changed();
}

void EventController::setStep(EventStep step)
{
    step_ = step;
    if (!disposed_)
        Usage::instance().state(kUsageArea, eventStepName(step));
}

void EventController::save()
{
    // The print count is saved with the event and its setup, so a resumed event can go on counting
    // against its limit.
    if (!event_)
        return;
    SavedEvent{*event_, setup_, printsMade_}.save(app_.preferences());
}

// Derived state.

Milliseconds EventController::reviewLeft() const
{
    if (!reviewed_)
        return Milliseconds{0};
    // A shot shown 1500 ms ago has 500 ms left; one shown 2600 ms ago has 0, not -600.
    return Milliseconds{std::max<qint64>(0, kReviewTime.count() - reviewedAt_.msecsTo(now()))};
}

int EventController::needed() const
{
    // A slot frame fixes the number of photos by its own slots, whatever layout is set; ready()
    // compares the picks with this number.
    if (setup_.slotFrame)
        return int(setup_.slotFrame->slotRects.size());
    return photosPerLayout(layout_);
}

bool EventController::layoutChosen() const
{
    const QList<FrameChoice> choices = setup_.choices();
    return std::ranges::any_of(choices, [](const FrameChoice &choice) { return choice.layout().has_value(); });
}

QString EventController::frameKey() const
{
    if (setup_.slotFrame)
        return setup_.slotFrame->key();
    // The layout becomes part of the key only when some choice of the setup names one; otherwise
    // layout_ is left out, so that changing it does not change the key.
    return FrameChoice::ofStyle(setup_.frame, layoutChosen() ? std::optional(layout_) : std::nullopt).key();
}

std::optional<qint64> EventController::printsLeft() const
{
    if (!setup_.printLimit)
        return std::nullopt;
    // With a limit of 100 and 103 prints made the answer is 0, not -3. No limit answers nullopt,
    // which canPrint() takes as allowed.
    return std::clamp<qint64>(*setup_.printLimit - printsMade_, 0, qint64(1) << 30);
}

bool EventController::canPrint() const
{
    const std::optional<qint64> left = printsLeft();
    return !left || *left >= 1;
}

int EventController::printing() const
{
    return int(std::ranges::count_if(jobs_, [](const auto &job) { return job->running(); }));
}

std::shared_ptr<EventPrintJob> EventController::lastFailed() const
{
    // Searched from the back, so of several failed jobs the one latest in the list is found.
    for (auto it = jobs_.crbegin(); it != jobs_.crend(); ++it)
        if ((*it)->state == EventPrintState::failed)
            return *it;
    return nullptr;
}

// Shooting step.

void EventController::tick()
{
    if (!event_ || step_ != EventStep::shooting)
        return;
    // Cheap to ask on every tick, since it returns at once while a start is pending, the view is
    // active or the retry time has not come. The review ends at the first tick that finds no time
    // left, so a shot may stay almost 500 ms longer than kReviewTime.
    ensureLiveView(); // runs on by itself
    if (reviewed_ && reviewLeft().count() == 0)
        continueReview();
}

void EventController::continueReview()
{
    reviewed_.reset();
    reviewedAt_ = QDateTime();
    notify();
}

bool EventController::cameraCanShoot() const
{
    const CameraService &camera = app_.camera();
    // A camera that does not say whether it can capture counts as one that cannot.
    return camera.status() == CameraStatus::ready && camera.canCapture().value_or(false);
}

// The first attempt skips the readiness check, so a camera that is not ready can give an error to
// show; later attempts wait until it can shoot. The retry time holds for both.
QCoro::Task<> EventController::ensureLiveView(bool first)
{
    CameraService &camera = app_.camera();
    if (!event_ || step_ != EventStep::shooting || liveStarting_ || camera.liveViewActive())
        co_return;
    if (!first && !(cameraCanShoot() && camera.liveViewPossible()))
        co_return;
    // After a failure at 0 ms the ticks at 500, 1000 and 1500 ms stop here; the camera is tried
    // again once 2000 ms have passed.
    if (liveRetryAt_ && now() < *liveRetryAt_)
        co_return;
    // The controller and the camera may both be destroyed during the wait below, so they are held
    // by guarded pointers, and no member may be touched after it before self is checked.
    // liveStarting_ keeps the next ticks from starting a second time meanwhile.
    QPointer<EventController> self(this);
    QPointer<CameraService> guardedCamera(&camera);
    liveStarting_ = true;
    std::optional<QString> error;
    try {
        auto starting = camera.startLiveView();
        error = co_await starting;
    } catch (const std::exception &failure) {
        error = errorText(failure);
    }
    if (!self) {
        // The controller went while the camera started: nobody shows this live view.
        if (guardedCamera && guardedCamera->liveViewActive())
            guardedCamera->stopLiveView();
        co_return;
    }
    liveStarting_ = false;
    // The page may have closed or moved to the print step during the start. The view that has just
    // come up is then stopped, and neither an error nor a retry time is recorded.
    if (disposed_ || step_ != EventStep::shooting) {
        stopLiveView();
        co_return;
    }
    liveError_ = error;
    if (error)
        liveRetryAt_ = now().addMSecs(kLiveRetry.count());
    else
        liveRetryAt_.reset();
    notify();
}

void EventController::stopLiveView()
{
    // A countdown is cancelled even when no live view is active, so leaving the shooting step
    // never lets one run on to a shot.
    if (shutterCounting())
        cancelShutter();
    if (app_.camera().liveViewActive())
        app_.camera().stopLiveView(); // runs on by itself
}

void EventController::shoot()
{
    // A press while a new shot is under review is ignored, whereas a viewed shot is closed by the
    // press, even if the camera then turns out unable to shoot.
    if (!event_ || step_ != EventStep::shooting || reviewed_ || styleOpen())
        return;
    if (viewed_)
        closeView();
    // A press during a countdown cancels it, also when the camera went away meanwhile.
    if (!cameraCanShoot() && !shutterCounting())
        return;
    app_.shutter().shoot();
}

void EventController::view(const PhotoPtr &photo)
{
    if (!photo)
        return;
    if (shutterCounting())
        cancelShutter();
    // Ends the review as well, so that the tick does not later act on a shot that the viewed one
    // has replaced. While no share link is held, another view asks for it again.
    reviewed_.reset();
    reviewedAt_ = QDateTime();
    viewed_ = photo;
    notify();
    if (!shareLink_)
        loadShare(); // runs on by itself
}

void EventController::closeView()
{
    viewed_.reset();
    notify();
}

void EventController::onLibrary()
{
    if (!event_ || !sessionFolder_)
        return;
    // Walking the library backwards makes this list oldest first. With C, B, A in the library and
    // A already seen, it becomes B, C: the shots are appended in the order they were taken, and C
    // is the one reviewed.
    QList<PhotoPtr> fresh;
    const QList<PhotoPtr> &photos = app_.library().photos();
    for (auto it = photos.crbegin(); it != photos.crend(); ++it) // the library keeps the newest first
        if (!seen_.contains((*it)->path) && samePath(QFileInfo((*it)->path).absolutePath(), *sessionFolder_))
            fresh.append(*it);
    for (const PhotoPtr &photo : fresh) {
        // The library also signals changes other than new photos; the path noted here keeps a shot
        // from being added and uploaded twice.
        seen_.insert(photo->path);
        shots_.append(photo);
        app_.drive().enqueue(photo->path);
    }
    if (!fresh.isEmpty()) {
        // Styling comes before the check for edits, so that edits it makes are seen by the loop
        // below.
        styleShots(fresh);
        for (const PhotoPtr &photo : fresh)
            if (photo->isEdited())
                makeEdited(photo);
        // A shot that arrives during a review replaces the one shown and restarts the two seconds.
        // A viewed photo is not interrupted; the new shot then just joins the list.
        if (step_ == EventStep::shooting && !viewed_) {
            reviewed_ = fresh.last();
            reviewedAt_ = now();
        }
    }
    notify();
}

void EventController::onShutter()
{
    // The countdown matters to the shooting screen alone, so the print step is spared the redraws.
    if (step_ == EventStep::shooting)
        notify();
}

void EventController::styleCommitted(const KioskStyle &style)
{
    setup_ = setup_._copy({.style = style});
    save();
}

// What the style step asks of its host.

std::optional<Preset> EventController::presetById(const QString &id) const
{
    return app_.presets().byId(id);
}

Library &EventController::library()
{
    return app_.library();
}

// The list is taken by value because the coroutine may outlive the caller's own list once it
// suspends.
QCoro::Task<> EventController::exportPhotos(QList<PhotoPtr> photos)
{
    AppController &app = app_;
    auto exporting = app.exports().exportPhotos(std::move(photos), app.library());
    co_await exporting;
}

BoothUploader &EventController::uploader()
{
    return app_.drive();
}

QualityIssues EventController::qualityChecks() const
{
    return app_.quality().checks();
}

bool EventController::shutterBusy() const
{
    return app_.shutter().busy();
}

bool EventController::shutterCounting() const
{
    return app_.shutter().countdown().has_value();
}

void EventController::cancelShutter()
{
    app_.shutter().cancel();
}

void EventController::note(const QString &text)
{
    app_.camera().note(text);
}

} // namespace lumivare
