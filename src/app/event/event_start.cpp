// Beginning, resuming, leaving and ending an event: its booth session (resumed only by the
// event's own id), the Drive routes of its folders, the shots of an earlier visit, the share link
// of its Drive folder and the report to the backend.

#include "event/event_controller.h"

#include "booth/core/booth.h"
#include "booth/core/booth_paths.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "controller/booth_session_start.h"
#include "event/event_log.h"
#include "l10n/tr.h"
#include "library/library.h"

#include <QDir>
#include <QFileInfo>

namespace lumivare {

namespace {

// The booth session's owner id: never equal to a kiosk order's id.
QString sessionOwnerOf(const StudioEvent &event)
{
    return QStringLiteral("event:") + event.id;
}

// The print step builds its upload paths with the same name, so both must change together.
const QString kPrintsFolderName = QStringLiteral("Ảnh in");

} // namespace

// Returns a message only when the session folder could not be opened. None means either success or
// that this start was overtaken, so it does not prove that the event is running.
QCoro::Task<std::optional<QString>> EventController::start(StudioEvent event, EventSetup setup, qint64 printsMade)
{
    if (disposed_)
        co_return std::nullopt;
    QPointer<EventController> self(this);
    AppController &app = app_;
    // Tells overlapping starts apart. If a second start raises the serial from 1 to 2 while the
    // first waits for its folder, the first finds 2 instead of 1 and leaves the second's state
    // alone.
    const quint64 serial = ++startSerial_;

    // Done first, while routes_ still holds only the routes of the event before.
    removeRoutes();
    event_ = event;
    closeStyle();
    setup_ = std::move(setup);
    setStyles(setup_.style());
    const QList<FrameChoice> choices = setup_.choices();
    // A first choice that fixes no layout leaves layout_ as it was.
    if (!choices.isEmpty() && choices.first().layout())
        layout_ = *choices.first().layout();
    printsMade_ = std::max<qint64>(0, printsMade);
    sessionFolder_.reset();
    shots_.clear();
    picks_.clear();
    reviewed_.reset();
    viewed_.reset();
    shareLink_.reset();
    shareError_.reset();
    app.drive().setAccount(QStringLiteral("kiosk"), app.online().driveAccount());

    OpenedBoothSession opened;
    try {
        auto opening = openOwnedBoothSession(
            app, l10n::tr(QStringLiteral("Event {name}"), {{"name", event.name}}), sessionOwnerOf(event),
            [](const QString &line) { qCDebug(lcEvent).noquote() << QStringLiteral("[event] ") + line; });
        opened = co_await opening;
    } catch (const BoothSessionFolderError &error) {
        // Never the folder that happens to be open: its photos are not the party's.
        if (self && startSerial_ == serial) {
            // Reached only by the latest start; an overtaken one would clear the event of its
            // successor.
            event_.reset();
            notify();
        }
        co_return error.message();
    }
    if (!self || disposed_ || startSerial_ != serial)
        co_return std::nullopt;

    sessionFolder_ = opened.folder;
    DriveUploader &drive = app.drive();
    // The id that setRoute returns is kept with its folder, since removeRoute needs both.
    routes_.append({opened.folder, drive.setRoute(opened.folder, event.target())});
    const QString printsFolder = QDir(opened.folder).filePath(kPrintsFolderName);
    routes_.append({printsFolder, drive.setRoute(printsFolder, event.printsTarget())});

    const QList<PhotoPtr> &photos = app.library().photos();
    // Whatever the library holds at this point counts as seen, from whichever folder it comes.
    seen_.clear();
    for (const PhotoPtr &photo : photos)
        seen_.insert(photo->path);
    if (opened.resumed) {
        // Walks the library from its end, so shots_ gets the reverse order: a library of [c, b, a]
        // gives [a, b, c]. The last entry matters, as openPrint picks it when no photo is given.
        for (auto it = photos.crbegin(); it != photos.crend(); ++it) {
            // The photo's own folder must be the session folder, so images in subfolders such as
            // the prints do not come back as shots.
            if (!samePath(QFileInfo((*it)->path).absolutePath(), opened.folder))
                continue;
            shots_.append(*it);
            // Queued only now that the routes above are set.
            drive.enqueue((*it)->path);
        }
    }

    save();
    setStep(EventStep::shooting);
    viewed_.reset();
    shareLink_.reset();
    notify();
    loadShare(); // runs on by itself
    auto starting = ensureLiveView(true);
    co_await starting;
    co_return std::nullopt;
}

QCoro::Task<> EventController::loadShare()
{
    // A link already held or a request under way is enough; after a failure both are clear, so a
    // later call asks again.
    if (!event_ || shareLink_ || shareLoading_)
        co_return;
    QPointer<EventController> self(this);
    OnlineOrders &online = app_.online();
    const QString eventId = event_->id;
    shareLoading_ = true;
    shareError_.reset();
    std::optional<QString> link;
    std::optional<QString> failure;
    try {
        auto asking = online.shareEvent(eventId);
        link = co_await asking;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        qCDebug(lcEvent).noquote() << QStringLiteral("[event] share: ") + *failure;
        shareError_ = failure;
    } else if (event_ && event_->id == eventId) {
        // An answer for an event that has ended or been replaced meanwhile is dropped, so its link
        // does not appear under another event.
        shareLink_ = link;
    }
    shareLoading_ = false;
    notify();
}

void EventController::sendReport()
{
    if (!event_)
        return;
    // Its failure does not matter: the next report carries the same totals.
    [](OnlineOrders &online, QString eventId, qint64 shots, qint64 prints) -> QCoro::Task<> {
        // Uses only the parameters, which live in the coroutine's own frame. The lambda itself is
        // a temporary that is gone after the first suspension, so captures would dangle here.
        try {
            auto sending = online.eventStats(eventId, shots, prints);
            co_await sending;
        } catch (const std::exception &error) {
            qCDebug(lcEvent).noquote() << QStringLiteral("[event] report: ") + errorText(error);
        }
    }(app_.online(), event_->id, shots_.size(), printsMade_);
}

void EventController::removeRoutes()
{
    for (const auto &[folder, id] : std::as_const(routes_))
        app_.drive().removeRoute(folder, id);
    routes_.clear();
}

// Unlike end, this keeps the event, its routes and the saved record, so uploads keep their targets
// and the event can be resumed.
void EventController::leave()
{
    stopLiveView();
    sendReport();
}

void EventController::end()
{
    stopLiveView();
    // Must come before the resets below, because the report takes the event id and the totals from
    // the members.
    sendReport();
    if (event_ && sessionFolder_)
        app_.booth().close();
    removeRoutes();
    event_.reset();
    sessionFolder_.reset();
    shots_.clear();
    picks_.clear();
    reviewed_.reset();
    viewed_.reset();
    shareLink_.reset();
    shareError_.reset();
    setStep(EventStep::shooting);
    // A print that fails after this finds no saved event and gives nothing back.
    SavedEvent::forget(app_.preferences());
    notify();
}

} // namespace lumivare
