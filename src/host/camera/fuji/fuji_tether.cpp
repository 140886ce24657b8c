// The Fujifilm tether's start, polling, downloads and stop; remote capture is in fuji_capture.cpp.
#include "host/camera/fuji/fuji_tether.h"

#include "host/camera/device_info.h"
#include "host/camera/fuji/fuji_change_list.h"
#include "host/camera/fuji/fuji_codes.h"
#include "host/platform/usb/usb_camera.h"
#include "ptp/object_info.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace lumivare::host {

namespace {

// A QSet has no useful order of its own; sorting makes the downloads start from the lowest handle.
QList<quint32> ascending(const QSet<quint32> &handles)
{
    QList<quint32> list(handles.cbegin(), handles.cend());
    std::sort(list.begin(), list.end());
    return list;
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString newShotLine(const QString &name, qint64 size)
{
    return QStringLiteral("New shot: ") + name + QStringLiteral(" (") +
           QLocale::c().formattedDataSize(size, 2, QLocale::DataSizeSIFormat) + QLatin1Char(')');
}

} // namespace

FujiTether::FujiTether(const UsbCamera &camera, bool catchUpExisting, Destination destination, LogFunction log,
                       Saved onSaved, Clock &clock)
    : FujiTether(camera.ptpSession(), catchUpExisting, std::move(destination), std::move(log), std::move(onSaved),
                 clock)
{
}

// Members are built in the order of their declaration. liveViewSource_ takes ptp_, and liveView_
// and shutter_ take log_, so they have to stay declared after those. The initializers use the
// members because the arguments have been moved from by then.
FujiTether::FujiTether(std::shared_ptr<PTPSession> ptp, bool catchUpExisting, Destination destination, LogFunction log,
                       Saved onSaved, Clock &clock)
    : ptp_(std::move(ptp)), destination_(std::move(destination)), log_(std::move(log)), onSaved_(std::move(onSaved)),
      clock_(clock), catchUpExisting_(catchUpExisting), liveViewSource_(std::make_shared<FujiLiveView>(ptp_, clock)),
      liveView_(liveViewSource_, log_, clock), shutter_(log_), queue_(clock)
{
    // Callbacks hold only a weak pointer to alive_. It expires with the tether, so it has to be
    // tested before anything is reached through `this`.
    std::weak_ptr<char> alive = alive_;
    // No live view picture is asked for while a photo is coming off the camera.
    liveView_.setPaused([this, alive] { return !alive.expired() && !downloading_.isEmpty(); });
}

FujiTether::~FujiTether() = default;

void FujiTether::log(const QString &line) const
{
    if (log_)
        log_(line);
}

// Compares name and size, not content, so a match is only a hint; here it decides when the "New
// shot" line is logged, not whether the photo is read. The size on disk is cut to 32 bits to match
// the width of the camera's number. A name without a last segment never matches.
bool FujiTether::alreadySaved(const QString &name, quint32 size, const QString &folder)
{
    const QString last = ptp::lastNameSegment(name);
    if (last.isEmpty())
        return false;
    const QFileInfo info(QDir(folder).filePath(last));
    return info.isFile() && quint32(info.size()) == size;
}

void FujiTether::start()
{
    if (stopped_)
        return;
    if (!ptp_) {
        // Code 0 is not ResponseOK, so a tether without a session takes the failure path: live
        // view and shutter are marked unsupported and no polling starts.
        deviceInfoAnswered(0, QByteArray());
        return;
    }
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetDeviceInfo, {}, std::nullopt, [this, alive](quint16 code, QByteArray data) {
        if (!alive.expired() && !stopped_)
            deviceInfoAnswered(code, data);
    });
}

void FujiTether::deviceInfoAnswered(quint16 code, const QByteArray &data)
{
    std::weak_ptr<char> alive = alive_;
    if (code != ptp::ResponseOK) {
        liveView_.setSupported(false);
        shutter_.setSupported(false);
        log(QStringLiteral("PTP GetDeviceInfo -> ") + ptp::hex(code));
        return;
    }
    const DeviceInfo info(data);
    props_ = info.properties;
    liveViewSource_->setProps(props_);
    supportsFujiEvents_ = props_.contains(fuji::ChangeList);
    // The bridge hears of each change; it only reports it.
    shutter_.setSupported(info.operations.contains(ptp::InitiateCapture));
    liveView_.setSupported(info.operations.contains(ptp::InitiateOpenCapture));
    // The tether may have been stopped or destroyed during the setSupported calls, so both are
    // checked before a member is used again or the timer is made.
    if (alive.expired() || stopped_)
        return;
    log(QStringLiteral("PTP vendor ") + ptp::hex(info.vendorExtensionID) + QStringLiteral(" \"") +
        info.vendorExtension + QStringLiteral("\", ") + QString::number(info.operations.size()) +
        QStringLiteral(" ops, ") + QString::number(info.properties.size()) + QStringLiteral(" props, D212: ") +
        (supportsFujiEvents_ ? QStringLiteral("true") : QStringLiteral("false")));
    timer_ = clock_.periodic(kPollInterval, [this, alive] {
        if (!alive.expired())
            tick();
    });
    // The first poll goes out at once instead of one interval later.
    tick();
}

// Starts one poll at most. busy_ stays set until listHandles or listed clears it, so a camera
// slower than the interval makes ticks drop out instead of piling up requests. A running capture
// holds polls back as well.
void FujiTether::tick()
{
    if (stopped_ || busy_ || shutter_.running())
        return;
    busy_ = true;
    // A pending listNext_ replaces the change-list request with a full listing. It is cleared
    // before sending, so it counts for one tick.
    if (listNext_) {
        listNext_ = false;
        sendListing();
        return;
    }
    // Without the change list there is no hint of a new photo, so each poll is a full listing,
    // whatever blindPolling_ says.
    if (!supportsFujiEvents_) {
        sendListing();
        return;
    }
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetDevicePropValue, {fuji::ChangeList}, std::nullopt, [this, alive](quint16 code, QByteArray data) {
        if (!alive.expired() && !stopped_)
            changeListAnswered(code, data);
    });
}

void FujiTether::changeListAnswered(quint16 code, const QByteArray &data)
{
    // An error answer or unreadable data counts as "no change". It still goes to listHandles,
    // which lists anyway under blind polling.
    bool changed = false;
    if (code == ptp::ResponseOK) {
        const std::optional<FujiChangeList> list = FujiChangeList::parse(data);
        if (list && list->count != 0) {
            log(QStringLiteral("Fuji changes: ") + list->text());
            changed = true;
        }
    }
    listHandles(changed);
}

void FujiTether::listHandles(bool force)
{
    // The listing is skipped only when nothing changed, blind polling is off and a first listing
    // exists. With 250 objects on the card the first listing still happens, since known_ is empty;
    // after it, only a reported change leads to another. This way out has to clear busy_, because
    // no answer will.
    if (!force && !blindPolling_ && known_) {
        busy_ = false;
        return;
    }
    sendListing();
}

void FujiTether::sendListing()
{
    std::weak_ptr<char> alive = alive_;
    // The parameters ask for the objects of all storages, of any format and in any folder.
    ptp_->send(ptp::GetObjectHandles, {0xFFFFFFFF, 0, 0}, std::nullopt, [this, alive](quint16 code, QByteArray data) {
        if (!alive.expired() && !stopped_)
            listed(code, data);
    });
}

void FujiTether::listed(quint16 code, const QByteArray &data)
{
    // known_ is left as it was, so a failed listing loses nothing: a later one finds the same new
    // handles.
    if (code != ptp::ResponseOK) {
        busy_ = false;
        return;
    }
    const QList<quint32> array = ptp::PTPReader(data).u32Array();
    QSet<quint32> handles(array.cbegin(), array.cend());
    // The live view picture is no photo and must not be downloaded, or deleted afterwards.
    handles.remove(fuji::LiveViewObject);

    if (known_) {
        // With 1, 2, 3 known and 2, 3, 4, 5 listed, 4 and 5 are downloaded and known_ becomes 2,
        // 3, 4, 5. Handle 1 is forgotten, so it would count as new if it came back.
        QSet<quint32> fresh = handles;
        fresh.subtract(*known_);
        for (quint32 handle : ascending(fresh))
            download(handle);
        known_ = handles; // objects gone from the camera drop out
    } else {
        // The first listing sets the baseline and the polling mode: 100 objects keep blind polling
        // on, 101 turn it off. Above the limit the existing photos are left alone even when
        // catchUpExisting_ is set.
        known_ = handles;
        blindPolling_ = handles.size() <= kBlindPollingLimit;
        log(QStringLiteral("Camera lists ") + QString::number(handles.size()) + QStringLiteral(" object(s)") +
            (blindPolling_ ? QStringLiteral("; checking for new shots every second") : QString()));
        if (blindPolling_ && catchUpExisting_) {
            for (quint32 handle : ascending(handles))
                download(handle);
        } else if (!handles.isEmpty()) {
            log(QStringLiteral("Leaving ") + QString::number(handles.size()) +
                QStringLiteral(" photo(s) taken before the app opened"));
        }
    }
    // Polling goes on without waiting for the downloads asked for above; `downloading_` keeps
    // track of those.
    busy_ = false;
}

void FujiTether::download(quint32 handle)
{
    if (downloading_.contains(handle))
        return;
    // A non-empty set pauses live view, so each way a download can end while the tether runs has
    // to take its handle out again.
    downloading_.insert(handle);
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetObjectInfo, {handle}, std::nullopt, [this, alive, handle](quint16 code, QByteArray data) {
        if (!alive.expired() && !stopped_)
            objectInfoAnswered(handle, code, data);
    });
}

void FujiTether::objectInfoAnswered(quint32 handle, quint16 code, const QByteArray &data)
{
    ObjectInfoAnswer answer = objectInfoAnswer(handle, code, data);
    // The handle stays in known_, so an object whose info could not be read is not asked for again
    // while the camera lists it.
    if (!answer.file) {
        downloading_.remove(handle);
        log(QStringLiteral("GetObjectInfo ") + ptp::hex(handle) + QStringLiteral(" -> ") + answer.problem);
        return;
    }
    CameraFile file = std::move(*answer.file);
    // Folders are listed like photos. They are neither fetched nor deleted, and being known they
    // do not come up again.
    if (file.isFolder()) {
        downloading_.remove(handle);
        return;
    }
    if (file.name.isEmpty())
        file.name = QStringLiteral("FUJI_") + ptp::hex(handle) + QStringLiteral(".JPG");
    // A file of this name and size may be this very photo, or a new one whose number repeats:
    // the bytes decide, so it is read all the same and announced once it proves new.
    const bool announced = !alreadySaved(file.name, quint32(file.size), destination_ ? destination_() : QString());
    if (announced)
        log(newShotLine(file.name, file.size));
    // The photo goes straight to a part file in the folder; one of the same name and bytes
    // already there is this very photo, saved before.
    auto shot = std::make_shared<IncomingShot>(file.name, destination_ ? destination_() : QString(),
                                               IncomingShot::Options{false, true});
    std::weak_ptr<char> alive = alive_;
    // The bytes go to the shot's sink as they arrive, so the data argument of the answer is
    // ignored. The callback holds `shot` and keeps it alive until then.
    ptp_->receive(ptp::GetObject, {handle}, shot->sink(),
                  [this, alive, file, announced, shot](quint16 response, QByteArray) {
                      if (!alive.expired() && !stopped_)
                          objectAnswered(file, announced, response, shot);
                  });
}

void FujiTether::objectAnswered(const CameraFile &file, bool announced, quint16 code,
                                const std::shared_ptr<IncomingShot> &shot)
{
    const quint32 handle = file.handle;
    // The camera's copy goes only for a complete file: a short one stays a failed download. A
    // size of 0 or 0xFFFFFFFF tells nothing to compare with.
    const bool sizeKnown = file.size != 0 && file.size != kSizeOfLargeObjects;
    // With 24,000,000 bytes promised and 23,000,000 received the photo is not whole, even if the
    // camera answered OK. When the size is unknown, an OK answer with at least one byte is
    // accepted.
    const bool whole = !sizeKnown || shot->received() == file.size;
    if (code == ptp::ResponseOK && shot->received() > 0 && whole) {
        failures_.remove(handle);
        std::weak_ptr<char> alive = alive_;
        // The handle stays in `downloading` until the photo is on the disk: live view stays held
        // back and no listing starts a second download of it.
        shot->finish([this, alive, file, announced, log = log_, onSaved = onSaved_](IncomingShot::Result result) {
            if (!alive.expired() && !stopped_) {
                stored(file, announced, result);
                return;
            }
            // The tether is gone: the photo is on the disk all the same, so it is still
            // reported; the camera keeps its copy.
            if (result.outcome == IncomingShot::Result::Outcome::saved) {
                if (log)
                    log(QStringLiteral("✓ Saved ") + fileNameOf(result.path));
                if (onSaved)
                    onSaved(result.path);
            }
        });
        return;
    }

    shot->discard();
    downloading_.remove(handle);
    // Byte counts are added only when the camera answered OK and sent something, which here means
    // a wrong length; otherwise the response code tells enough.
    const QString answer = code == ptp::ResponseOK && shot->received() > 0
                               ? ptp::hex(code) + QStringLiteral(" with ") + QString::number(shot->received()) +
                                     QStringLiteral(" of ") + QString::number(file.size) + QStringLiteral(" bytes")
                               : ptp::hex(code);
    // Failures 1 and 2 lead to a retry, failure 3 gives up. The handle then stays in known_, which
    // keeps later listings from starting it again. Only a complete download clears the count.
    const int count = ++failures_[handle];
    if (count >= kGetObjectAttempts) {
        log(QStringLiteral("✗ GetObject ") + file.name + QStringLiteral(" -> ") + answer +
            QStringLiteral(", giving up"));
        return;
    }
    if (known_)
        known_->remove(handle); // the next listing finds it new and tries again
    log(QStringLiteral("GetObject ") + file.name + QStringLiteral(" -> ") + answer + QStringLiteral(", retrying (") +
        QString::number(count) + QLatin1Char('/') + QString::number(kGetObjectAttempts) + QLatin1Char(')'));
}

void FujiTether::stored(const CameraFile &file, bool announced, const IncomingShot::Result &shot)
{
    const quint32 handle = file.handle;
    // Taken out for all outcomes, before the deletion is sent: live view need not wait for the
    // camera's answer to that.
    downloading_.remove(handle);
    switch (shot.outcome) {
    // These bytes were in the folder before, so nothing is logged or reported; only the camera's
    // copy is removed.
    case IncomingShot::Result::Outcome::alreadyThere:
        release(handle);
        return;
    case IncomingShot::Result::Outcome::saved: {
        if (!announced)
            log(newShotLine(file.name, file.size));
        log(QStringLiteral("✓ Saved ") + fileNameOf(shot.path));
        // onSaved_ may stop or destroy the tether. The weak pointer is therefore taken before the
        // call and tested after it, and in that case the camera keeps its copy.
        std::weak_ptr<char> alive = alive_;
        if (onSaved_)
            onSaved_(shot.path);
        if (!alive.expired() && !stopped_)
            release(handle);
        return;
    }
    case IncomingShot::Result::Outcome::failed:
        // The object stays on the camera, and in `known`, so it is not tried again.
        log(QStringLiteral("✗ Saving ") + file.name + QStringLiteral(": ") + shot.error);
        return;
    }
}

// The handle stays in known_ until the camera confirms the deletion; a listing answered in between
// would otherwise download the photo again. If the camera refuses, the handle remains known and
// the photo is not fetched twice.
void FujiTether::release(quint32 handle)
{
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::DeleteObject, {handle, 0}, std::nullopt, [this, alive, handle](quint16 code, QByteArray) {
        if (alive.expired())
            return;
        if (code == ptp::ResponseOK) {
            if (known_)
                known_->remove(handle); // a later object with the same handle counts as new
            return;
        }
        log(QStringLiteral("DeleteObject ") + ptp::hex(handle) + QStringLiteral(" -> ") + ptp::hex(code));
    });
}

// stopped_ is set first, so that answers still arriving are dropped and start() does nothing from
// now on. Ending the shared pieces can run completions that destroy the tether, hence the check
// before ptp_ is used.
void FujiTether::stop()
{
    stopped_ = true;
    timer_.reset();
    std::weak_ptr<char> alive = alive_;
    stopSharedPieces(); // answers a capture under way with "The camera disconnected"
    if (!alive.expired() && ptp_)
        ptp_->clearQueue();
}

} // namespace lumivare::host
