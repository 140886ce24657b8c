// The print step: the picks and the layout, the frame a guest chooses (a slot frame made ready on
// this computer first), and the print jobs, each composed into the session's prints folder,
// queued for the event's prints folder at Drive and printed, independently of the others.

#include "event/event_controller.h"

#include "base/preferences.h"
#include "booth/core/frame_library.h"
#include "booth/frames/slot_frame_store.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "event/event_log.h"
#include "event/recent_frames.h"
#include "l10n/tr.h"
#include "platform/analytics.h"
#include "print/print_service.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumivare {

namespace {

// The same text as the folder name in the start step, which routes that folder at Drive. The two
// constants must stay equal, or the path a print is queued under falls outside the routed prints
// folder.
const QString kPrintsFolderName = QStringLiteral("Ảnh in");

// The running event as saved gives one print back, for a job that ends after its controller.
void giveBackSavedPrint(Preferences &preferences, const QString &eventId)
{
    // Without a saved event, or with another one saved, there is no count to correct: the job's
    // own event has ended or been replaced.
    std::optional<SavedEvent> saved = SavedEvent::load(preferences);
    if (!saved || saved->event.id != eventId)
        return;
    saved->prints = std::max<qint64>(0, saved->prints - 1);
    saved->save(preferences);
}

} // namespace

// Shortens from the end, so the picks made first stay. With three picks and a count of two, the
// third goes; a negative count empties the list, and a count at or above the size changes nothing.
void EventController::trimPicks(int count)
{
    if (picks_.size() > count)
        picks_.resize(std::max(0, count));
}

void EventController::openPrint(const PhotoPtr &photo)
{
    if (!event_ || shots_.isEmpty())
        return;
    // A countdown still running would take a shot while the guest is already choosing a frame.
    if (shutterCounting())
        cancelShutter();
    reviewed_.reset();
    reviewedAt_ = QDateTime();
    viewed_.reset();
    // The print step opens with at least one photo suggested: a null photo falls back to the
    // latest entry of shots_, which the check above has shown not to be empty.
    picks_ = {photo ? photo : shots_.last()};
    trimPicks(needed());
    setStep(EventStep::print);
    loadFrames(); // runs on by itself
    notify();
}

void EventController::closePrint()
{
    setStep(EventStep::shooting);
    picks_.clear();
    notify();
    // Opening the print step does not wait for the frames, and closing it does not wait for the
    // camera either; the step and the picks are already settled when the live view is asked for.
    ensureLiveView(true); // runs on by itself
}

QCoro::Task<> EventController::loadFrames()
{
    // One flag bars a second fetch while the first is under way, the other a repeat after a fetch
    // that succeeded.
    if (framesLoaded_ || framesLoading_)
        co_return;
    // The controller can be destroyed while a fetch is suspended. The application controller is
    // therefore taken as a local now, and self is checked after each wait before a member is
    // touched.
    QPointer<EventController> self(this);
    AppController &app = app_;
    framesLoading_ = true;
    bool fetched = true;
    try {
        auto asking = app.online().frames();
        co_await asking;
    } catch (const std::exception &error) {
        fetched = false;
        qCDebug(lcEvent).noquote() << QStringLiteral("[event] frames: ") + errorText(error);
    }
    if (!self)
        co_return;
    // The frames on this computer are read even when the fetch above failed, so an offline booth
    // can still offer them. A failure here is only logged and does not cause the fetch to be
    // repeated.
    try {
        auto reading = app.slotFrames().local();
        co_await reading;
    } catch (const std::exception &error) {
        qCDebug(lcEvent).noquote() << QStringLiteral("[event] frames: ") + errorText(error);
    }
    if (!self)
        co_return;
    RecentFrames(app.preferences()).load();
    framesLoading_ = false;
    // A failed fetch is asked again when the print step opens next.
    framesLoaded_ = fetched;
    notify();
}

// While there is room, a tap always adds, so one photo may fill several slots; only a full list
// removes or replaces. With two slots, tapping A twice gives [A, A], then B pushes out the first
// entry and gives [A, B], and B again takes its last occurrence out and leaves [A].
void EventController::togglePick(const PhotoPtr &photo)
{
    if (!photo)
        return;
    if (picks_.size() < needed()) {
        picks_.append(photo);
    } else if (const qsizetype last = picks_.lastIndexOf(photo); last >= 0) {
        picks_.removeAt(last);
    } else if (!picks_.isEmpty()) {
        picks_.removeFirst();
        picks_.append(photo);
    }
    notify();
}

void EventController::unpickAt(int slot)
{
    // The slot number may be out of date by the time it arrives, so one outside the list is
    // ignored.
    if (slot < 0 || slot >= picks_.size())
        return;
    picks_.removeAt(slot);
    notify();
}

void EventController::clearPicks()
{
    if (picks_.isEmpty())
        return;
    picks_.clear();
    notify();
}

void EventController::chooseLayout(StripLayout layout)
{
    // Going from a layout of four photos to one of two keeps the first two picks.
    layout_ = layout;
    trimPicks(photosPerLayout(layout));
    notify();
}

QCoro::Task<> EventController::chooseFrame(std::optional<BoothFrameStyle> builtIn, std::optional<StripLayout> layout,
                                           std::optional<SlotFrame> slot)
{
    // framePreparing_ is both the key of the frame being made ready and the lock: choices made
    // meanwhile are ignored, built-in ones included.
    if (framePreparing_)
        co_return;
    QPointer<EventController> self(this);
    AppController &app = app_;
    frameError_.reset();
    std::optional<SlotFrame> ready;
    if (slot) {
        framePreparing_ = slot->key();
        notify();
        std::optional<QString> failure;
        try {
            // Nothing in setup_ changes until the frame is ready, so after a failure the guest
            // still has the earlier frame, with the message in frameError_.
            auto preparing = app.slotFrames().ready(*slot, SlotFrameStore::downloadThrough(app.online()));
            ready = co_await preparing;
        } catch (const OnlineOrderException &error) {
            failure = error.message();
        } catch (const std::exception &error) {
            failure = errorText(error);
        }
        if (!self)
            co_return;
        framePreparing_.reset();
        if (failure) {
            frameError_ = failure;
            notify();
            co_return;
        }
        notify();
    }
    // A frame is passed in every case, since _copy reads slotFrame only together with one. For a
    // built-in choice ready is empty, which clears the slot frame chosen before; for a slot frame
    // the built-in style stays underneath.
    setup_ = setup_._copy({.frame = builtIn.value_or(setup_.frame), .slotFrame = ready});
    // The layout belongs to built-in styles; with a slot frame it is left as it was.
    if (!slot && layout)
        layout_ = *layout;
    // Runs after the setup and layout are replaced, so the picks are cut to what the new choice
    // needs.
    trimPicks(needed());
    save();
    notify();
}

void EventController::printNow()
{
    if (!event_ || step_ != EventStep::print || !ready() || !canPrint())
        return;
    auto job = std::make_shared<EventPrintJob>();
    job->layout = layout_;
    // The job takes its own copy because closePrint below empties picks_.
    job->photos = picks_;
    RecentFrames(app_.preferences()).used(frameKey());
    jobs_.append(job);
    // Counted when asked for, not when printed, so jobs still running already weigh on the print
    // count. runJob takes the count back if the job fails.
    ++printsMade_;
    save();
    closePrint();
    runJob(QPointer<EventController>(this), life_, QPointer<AppController>(&app_), job, setup_, sessionFolder_,
           event_->id); // runs on by itself
}

// Holds its own copies and guarded pointers: it runs on after dispose, and after the controller
// and even the application controller are gone.
QCoro::Task<> EventController::runJob(QPointer<EventController> self, std::weak_ptr<int> life,
                                      QPointer<AppController> app, std::shared_ptr<EventPrintJob> job, EventSetup setup,
                                      std::optional<QString> sessionFolder, QString eventId)
{
    // The object can outlast its life token, so both are asked before the controller is used.
    const auto alive = [&] { return self && !life.expired(); };
    const auto changed = [&] {
        if (alive())
            self->notify();
    };
    try {
        QString composed;
        if (!setup.slotFrame) {
            const FrameLibrary frames;
            auto framing = frames.stripFramePath(setup.frame, job->layout);
            const QString framePath = co_await framing;
            if (!app)
                co_return;
            const std::optional<QString> caption =
                setup.caption.isEmpty() ? std::nullopt : std::optional<QString>(setup.caption);
            auto composing = app->composeStripFor(job->photos, job->layout, QColor::fromRgba(setup.frame.background),
                                                  caption, framePath, false, false);
            composed = co_await composing;
        } else {
            auto composing = app->composeSlotFrameFor(job->photos, *setup.slotFrame, setup.frameText());
            composed = co_await composing;
        }
        if (!app)
            co_return;
        // Queued before printing starts, so a print that is cancelled or fails at the printer
        // still reaches Drive. Without a session folder it is only printed.
        if (sessionFolder) {
            const QString name = QFileInfo(composed).fileName();
            app->drive().enqueueEdited(composed, QStringLiteral("print:") + name,
                                       QDir(*sessionFolder).filePath(kPrintsFolderName + u'/' + name));
        }
        job->state = EventPrintState::printing;
        changed();
        auto printing = app->printing().printImage(composed, app->printing().copies());
        const bool printed = co_await printing;
        if (printed) {
            job->state = EventPrintState::done;
        } else {
            job->state = EventPrintState::failed;
            job->error = l10n::tr(QStringLiteral("The print was cancelled."));
        }
    } catch (const std::exception &error) {
        const QString text = errorText(error);
        qCDebug(lcEvent).noquote() << QStringLiteral("[event] print: ") + text;
        job->state = EventPrintState::failed;
        job->error = text;
    }
    Analytics::tap(job->state == EventPrintState::done ? QStringLiteral("event_print_done")
                                                       : QStringLiteral("event_print_failed"));
    if (job->state == EventPrintState::failed) {
        // If the count went from 5 to 6 when the print was asked for, a failure brings it back to
        // 5. With the same event still running, the count in memory is corrected and saved;
        // otherwise only the saved record is, and only if it belongs to this event.
        if (alive() && self->event_ && self->event_->id == eventId) {
            self->printsMade_ = std::max<qint64>(0, self->printsMade_ - 1);
            self->save();
        } else if (app) {
            giveBackSavedPrint(app->preferences(), eventId);
        }
    }
    changed();
}

void EventController::clearFailed()
{
    // Running and finished jobs stay in the list.
    jobs_.removeIf([](const auto &job) { return job->state == EventPrintState::failed; });
    notify();
}

} // namespace lumivare
