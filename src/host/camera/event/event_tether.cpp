/*
 * Finds new photos on a connected camera and brings each through three stages: ask for its object
 * info, stream its bytes, write it to disk. Once the device info has answered and the maker's
 * start-up has run, polling feeds handles from the event queue or from handle listings into
 * announced() and download(); pushed PTP events enter at the same place. seen_ blocks a second
 * download of a handle, downloading_ pauses live view, and unsaved_ remembers what has not reached
 * the disk, even beyond this object's life. A failed transfer is retried after a delay, a failed
 * save at the next announcement.
 */
#include "host/camera/event/event_tether.h"

#include "host/camera/device_info.h"
#include "host/camera/event/camera_events.h"
#include "host/camera/event/nikon_codes.h"
#include "host/camera/event/nikon_live_view.h"
#include "host/platform/usb/camera_files.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_reader.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace lumivare::host {

namespace {

constexpr qsizetype kEventHeader = 16; // length, type, code, transaction id, first parameter
constexpr quint32 kAllStorages = 0xFFFFFFFF;

// Sizes as the file manager shows them (decimal units).
QString fileSizeText(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Tells the tethers apart before their cameras have named themselves.
QString provisionalKey()
{
    // Shared by all tethers of the process, so two cameras that are both still unnamed get
    // different keys in the shared unsaved shots.
    static quint64 next = 0;
    return QStringLiteral("unidentified camera %1").arg(++next);
}

} // namespace

QString EventTether::makerName(Maker maker)
{
    return maker == Maker::nikon ? QStringLiteral("Nikon") : QStringLiteral("Canon");
}

EventTether::EventTether(Maker maker, std::shared_ptr<PTPSession> ptp, Destination destination, LogFunction log,
                         SavedCallback onSaved, Clock &clock, std::shared_ptr<UnsavedShots> unsaved)
    : maker_(maker), ptp_(std::move(ptp)), destination_(std::move(destination)), log_(std::move(log)),
      onSaved_(std::move(onSaved)), clock_(clock),
      unsaved_(unsaved ? std::move(unsaved) : std::make_shared<UnsavedShots>()), cameraKey_(provisionalKey()),
      shutter_(log_), queue_(clock)
{
    if (!log_)
        log_ = [](const QString &) {};
    // Callbacks hold this weakly and test it before touching any member. alive_ is declared last
    // in the class and so destroyed first: while the other members are being torn down, a callback
    // already sees the tether as gone.
    std::weak_ptr<char> alive = alive_;
    std::shared_ptr<LiveViewSource> source;
    if (maker_ == Maker::nikon) {
        // props_ is still empty here. The lambda looks it up at each call, so it answers false
        // until GetDeviceInfo has filled the set.
        source = std::make_shared<NikonLiveView>(
            ptp_, [this, alive](quint16 code) { return !alive.expired() && props_.contains(code); }, clock_);
    } else {
        source = makeCanonLiveView();
    }
    liveView_ = std::make_unique<LiveViewLoop>(std::move(source), log_, clock_);
    // No live view picture is asked for while photos download or the shutter works.
    liveView_->setPaused([this, alive] { return !alive.expired() && (!downloading_.isEmpty() || shutter_.running()); });
}

EventTether::~EventTether() = default;

void EventTether::send(quint16 opcode, const QList<quint32> &parameters, Reply reply)
{
    // The session is shared and may outlive the tether, so the reply is wrapped in a check instead
    // of being handed over directly. std::nullopt marks a command without a data phase.
    std::weak_ptr<char> alive = alive_;
    ptp_->send(opcode, parameters, std::nullopt, [alive, reply = std::move(reply)](quint16 code, QByteArray data) {
        if (!alive.expired())
            reply(code, data);
    });
}

void EventTether::send(quint16 opcode, const QList<quint32> &parameters, QByteArray data, Reply reply)
{
    std::weak_ptr<char> alive = alive_;
    ptp_->send(opcode, parameters, std::move(data), [alive, reply = std::move(reply)](quint16 code, QByteArray bytes) {
        if (!alive.expired())
            reply(code, bytes);
    });
}

void EventTether::after(Seconds delay, std::function<void()> block)
{
    // The queue belongs to the tether: a block still waiting when the tether goes never runs.
    queue_.after(delay, std::move(block));
}

void EventTether::start()
{
    send(ptp::GetDeviceInfo, {}, [this](quint16 code, const QByteArray &data) { deviceInfoAnswered(code, data); });
}

void EventTether::deviceInfoAnswered(quint16 code, const QByteArray &data)
{
    // A refusal ends the start-up: neither maker's sequence runs, so polling does not begin.
    if (code != ptp::ResponseOK) {
        liveView_->setSupported(false);
        shutter_.setSupported(false);
        log_(QStringLiteral("PTP GetDeviceInfo -> ") + ptp::hex(code));
        return;
    }
    const DeviceInfo info(data);
    ops_ = info.operations;
    props_ = info.properties;
    model_ = info.model;
    const QString key = UnsavedShots::cameraKey(makerName(maker_), info.model, info.serialNumber);
    // moveCamera needs both keys, so it runs before cameraKey_ is replaced. A PTP event that came
    // before this answer has already remembered its photo under the provisional key.
    unsaved_->moveCamera(cameraKey_, key);
    cameraKey_ = key;
    if (maker_ == Maker::nikon)
        nikonStartUp();
    else
        canonStartUp();
}

void EventTether::beginPolling()
{
    const QString found = eventOp_ ? QStringLiteral("events ") + ptp::hex(*eventOp_)
                                   : QStringLiteral("no event queue, comparing the file list");
    log_(makerName(maker_) + QStringLiteral(": ") + found + QStringLiteral("; take a photo"));
    // Comes before the first tick, so these handles are in seen_ when the first listing counts the
    // photos it leaves on the card.
    downloadUnsaved();
    std::weak_ptr<char> alive = alive_;
    timer_ = clock_.periodic(kPollInterval, [this, alive] {
        if (!alive.expired())
            tick();
    });
    tick();
}

void EventTether::tick()
{
    // busy_ stays set until the last answer of a poll, so a slow camera never has two polls under
    // way. Skipped ticks are not counted in ticks_.
    if (busy_ || shutter_.running())
        return;
    busy_ = true;
    ++ticks_;
    if (!eventOp_) {
        listHandles();
        return;
    }
    // Even with an event queue the handles are listed now and then, which catches photos the queue
    // did not report. With kFullListingEvery at 5, polls 1, 5, 10 and so on list; while no listing
    // has succeeded, known_ is empty and every poll tries.
    const bool full = !known_ || ticks_ % kFullListingEvery == 0;
    checkEvents([this, full](const QByteArray &) {
        if (full)
            listHandles();
        else
            busy_ = false;
    });
}

void EventTether::checkEvents(std::function<void(const QByteArray &)> done)
{
    if (!eventOp_) {
        done(QByteArray());
        return;
    }
    const quint16 op = *eventOp_;
    send(op, {}, [this, op, done = std::move(done)](quint16 code, const QByteArray &data) {
        if (code != ptp::ResponseOK) {
            done(QByteArray());
            return;
        }
        // canonEvents also stores the reported properties, so they are up to date by the time done
        // runs; the capture preparation relies on that.
        const QList<quint32> added =
            maker_ == Maker::nikon ? CameraEvents::nikon(data, op == nikon::GetEventEx) : canonEvents(data);
        for (quint32 handle : added)
            announced(handle);
        done(data);
    });
}

void EventTether::listHandles()
{
    // The two zeros set no limit on object format or parent folder, so the answer covers every
    // object on every storage.
    send(ptp::GetObjectHandles, {kAllStorages, 0, 0}, [this](quint16 code, const QByteArray &data) {
        if (code == ptp::ResponseOK) {
            ptp::PTPReader reader(data);
            const QList<quint32> listed = reader.u32Array();
            const QSet<quint32> current(listed.cbegin(), listed.cend());
            if (known_) {
                // A set has no order, so the new handles are sorted to download in ascending
                // order. With known_ {1, 2, 3} and a listing of {2, 3, 5, 4}, handles 4 and 5 are
                // announced, and known_ becomes {2, 3, 4, 5}.
                QList<quint32> fresh = (current - *known_).values();
                std::sort(fresh.begin(), fresh.end());
                for (quint32 handle : fresh)
                    announced(handle);
                known_ = current;
            } else {
                // The first listing is only the baseline for later ones. With 10 objects listed
                // and 2 of them already in seen_, the log speaks of 8.
                known_ = current;
                // Photos of an earlier session that are on their way now are not left behind.
                const qsizetype left = (current - seen_).size();
                if (left > 0)
                    log_(QStringLiteral("Leaving %1 photo(s) already on the card").arg(left));
            }
        }
        // Also reached after a refusal: known_ is then unchanged, and the next listing compares
        // with the last one that succeeded.
        busy_ = false;
    });
}

void EventTether::downloadUnsaved()
{
    // Held as a list of its own, because download() writes to unsaved_ while the loop runs.
    const QList<UnsavedShots::Shot> unsaved = unsaved_->of(cameraKey_);
    if (unsaved.isEmpty())
        return;
    log_(QStringLiteral("Fetching %1 photo(s) announced before and not saved").arg(unsaved.size()));
    for (const UnsavedShots::Shot &shot : unsaved)
        download(shot.handle);
}

void EventTether::announced(quint32 handle)
{
    if (!saveFailed_.isEmpty()) {
        // The set is copied and emptied before the downloads start, so a handle enters it again
        // only through a new failed save. If the announced handle is among these, the later
        // download(handle) finds it in seen_ and returns.
        QList<quint32> again = saveFailed_.values();
        saveFailed_.clear();
        std::sort(again.begin(), again.end());
        for (quint32 failed : again)
            download(failed);
    }
    download(handle);
}

void EventTether::download(quint32 handle)
{
    if (seen_.contains(handle))
        return;
    seen_.insert(handle);
    // Keeps the next listing from announcing the handle again. This still matters after retry()
    // gives up, which takes the handle out of seen_ but not out of known_.
    if (known_)
        known_->insert(handle);
    downloading_.insert(handle);
    unsaved_->remember(cameraKey_, handle);
    send(ptp::GetObjectInfo, {handle},
         [this, handle](quint16 code, const QByteArray &data) { objectInfoAnswered(handle, code, data); });
}

void EventTether::objectInfoAnswered(quint32 handle, quint16 code, const QByteArray &data)
{
    const ObjectInfoAnswer answer = objectInfoAnswer(handle, code, data);
    if (!answer.file) {
        // Removed before the retry delay, so live view need not stay paused while nothing is being
        // transferred.
        downloading_.remove(handle);
        retry(handle, QStringLiteral("GetObjectInfo -> ") + answer.problem);
        return;
    }
    // A folder stays in seen_, so a repeated announcement of it costs no further command.
    if (answer.file->isFolder()) {
        downloading_.remove(handle);
        unsaved_->forget(cameraKey_, handle);
        return;
    }
    // A photo of an earlier session is looked for under its handle: another object there now
    // means it is gone from the card.
    const std::optional<UnsavedShots::Shot> earlier = unsaved_->find(cameraKey_, handle);
    // Must run before describe() records the present name and size, or there would be nothing old
    // to compare with. An entry without a name passes, as its object info has not been recorded
    // yet.
    if (earlier && !earlier->name.isEmpty() &&
        (earlier->name != answer.file->name || earlier->size != answer.file->size)) {
        downloading_.remove(handle);
        unsaved_->forget(cameraKey_, handle);
        log_(QStringLiteral("✗ ") + earlier->name + QStringLiteral(" is no longer on the card"));
        return;
    }
    unsaved_->describe(cameraKey_, handle, answer.file->name, answer.file->size);
    QString name = answer.file->name;
    if (name.isEmpty())
        name = makerName(maker_).toUpper() + QStringLiteral("_") + ptp::hex(handle) + QStringLiteral(".JPG");
    log_(QStringLiteral("New shot: ") + name + QStringLiteral(" (") + fileSizeText(answer.file->size) +
         QStringLiteral(")"));
    auto shot = std::make_shared<IncomingShot>(name, destination_ ? destination_() : QString());
    std::weak_ptr<char> alive = alive_;
    // The lambda holds shot, which keeps it alive until the transfer has been answered.
    ptp_->receive(ptp::GetObject, {handle}, shot->sink(),
                  [this, alive, handle, name, shot](quint16 response, QByteArray) {
                      if (!alive.expired())
                          objectAnswered(handle, name, response, shot);
                  });
}

void EventTether::objectAnswered(quint32 handle, const QString &name, quint16 code,
                                 const std::shared_ptr<IncomingShot> &shot)
{
    downloading_.remove(handle);
    // An OK answer that brought no bytes counts as a failed download too.
    if (code != ptp::ResponseOK || shot->received() == 0) {
        shot->discard();
        retry(handle, QStringLiteral("GetObject ") + name + QStringLiteral(" -> ") + ptp::hex(code));
        return;
    }
    failures_.remove(handle);
    // The photo is on its way to the disk: it is reported even when the tether goes meanwhile
    // (the callbacks refer to their owner weakly on their own), and the unsaved shots hear of it.
    std::weak_ptr<char> alive = alive_;
    // Copies of the log, callback, unsaved shots and key let the result be handled without the
    // tether. Only the last two lines touch members, and they come after the alive check.
    shot->finish([this, alive, handle, name, log = log_, onSaved = onSaved_, unsaved = unsaved_,
                  key = cameraKey_](const IncomingShot::Result &result) {
        if (result.outcome != IncomingShot::Result::Outcome::failed) {
            unsaved->forget(key, handle);
            log(QStringLiteral("✓ Saved ") + QFileInfo(result.path).fileName());
            if (onSaved)
                onSaved(result.path);
            return;
        }
        const int failed = unsaved->saveFailed(key, handle);
        if (failed >= UnsavedShots::kSaveAttempts) {
            unsaved->forget(key, handle);
            log(QStringLiteral("✗ Saving ") + name + QStringLiteral(": ") + result.error +
                QStringLiteral(", giving up"));
            return;
        }
        log(QStringLiteral("✗ Saving ") + name + QStringLiteral(": ") + result.error +
            QStringLiteral("; trying again at the next shot or reconnection (%1/%2)")
                .arg(failed)
                .arg(UnsavedShots::kSaveAttempts));
        if (alive.expired())
            return;
        // Without this removal, download() would return at once when announced() tries the photo
        // again. After giving up above, the handle stays in seen_ and is not fetched again by this
        // tether.
        seen_.remove(handle);
        saveFailed_.insert(handle);
    });
}

void EventTether::retry(quint32 handle, const QString &text)
{
    // Object info and transfer failures share one count, cleared only by a complete transfer. With
    // kDownloadAttempts at 3, failures 1 and 2 each schedule another try and failure 3 gives up.
    const int attempts = failures_.value(handle) + 1;
    failures_.insert(handle, attempts);
    // Lets the delayed download() pass its check. If an announcement restarts the photo during the
    // delay, the handle is back in seen_ and the delayed call does nothing.
    seen_.remove(handle);
    if (attempts >= kDownloadAttempts) {
        unsaved_->forget(cameraKey_, handle);
        log_(QStringLiteral("✗ ") + text + QStringLiteral(", giving up"));
        return;
    }
    log_(text + QStringLiteral(", retrying"));
    after(kRetryDelay, [this, handle] { download(handle); });
}

void EventTether::ptpEvent(const QByteArray &event)
{
    // The size check covers both reads: the code is at 4 + 2 = 6, the first parameter at 4 + 2 + 2
    // + 4 = 12, and it ends at 16.
    if (event.size() < kEventHeader || ptp::le16(event, 6) != ptp::EventObjectAdded)
        return;
    announced(ptp::le32(event, 12));
}

void EventTether::trigger(ErrorCompletion completion)
{
    if (!shutter_.begin(std::move(completion)))
        return;
    if (maker_ == Maker::nikon)
        nikonTrigger();
    else
        canonTrigger();
}

void EventTether::stop()
{
    // Destroyed first, so no further poll can queue commands once the session's queue has been
    // cleared.
    timer_.reset();
    stopSharedPieces();
    ptp_->clearQueue();
}

} // namespace lumivare::host
