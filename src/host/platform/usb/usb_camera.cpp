/*
 * Takes one camera through opening, use and release as a chain of asynchronous commands on a
 * shared session. openSession leads through sessionAnswered and deviceInfoAnswered to opened,
 * which starts the event reader and, without a tether, the catalogue read. Events and that read
 * both feed catalogue_, with the object handle as the key against duplicates. Failures, closing
 * and unplugging all end in release, and callbacks hold a weak copy of alive_ so that they do
 * nothing once the camera is destroyed.
 */
#include "host/platform/usb/usb_camera.h"

#include "host/platform/usb/ptp_event_reader.h"
#include "host/platform/usb/usb_ptp_transport.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include <algorithm>

namespace lumivare::host {

namespace {

constexpr quint32 kSessionID = 1;
// OpenSession carries transaction id 0; the commands of the session count on from 1.
constexpr quint32 kBeforeOpenSession = 0xFFFFFFFF;

QString disconnectedText()
{
    return QStringLiteral("The camera disconnected");
}

} // namespace

UsbCamera::UsbCamera(UsbDeviceSummary summary, std::shared_ptr<UsbBus> bus, Clock &clock, LogFunction log)
    : summary_(std::move(summary)), bus_(std::move(bus)), clock_(clock), log_(std::move(log)), queue_(clock)
{
}

UsbCamera::~UsbCamera()
{
    release();
}

QString UsbCamera::name() const
{
    const QString product = summary_.product.trimmed();
    return product.isEmpty() ? deviceInfo_.model.trimmed() : product;
}

bool UsbCamera::canTakePicture() const
{
    return deviceInfo_.operations.contains(ptp::InitiateCapture);
}

void UsbCamera::openSession(ErrorCompletion done)
{
    if (sessionOpen_) {
        // The answer is handed to the queue instead of being called from here, as are the other
        // early answers below.
        queue_.after(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    if (opening_ || !present_) {
        const QString text = present_ ? QStringLiteral("The camera's session is already opening") : disconnectedText();
        queue_.after(0, [done = std::move(done), text] { done(text); });
        return;
    }
    UsbOpenResult opened = bus_->open(summary_.id);
    if (!opened.endpoints) {
        // The text must be made before lastOpenFailure_ is overwritten, because openFailureText
        // compares the two to tell whether the failure repeats.
        const QString text = openFailureText(opened);
        lastOpenFailure_ = opened.failure;
        queue_.after(0, [done = std::move(done), text] { done(text); });
        return;
    }
    lastOpenFailure_ = UsbOpenFailure::none;
    opening_ = true;
    // Each opening starts with an empty catalogue, so nothing from an earlier session is carried
    // over.
    catalogueComplete_ = false;
    catalogue_.clear();
    // The endpoints are shared: the transport sends commands over them and the event reader later
    // reads the interrupt endpoint.
    endpoints_ = std::move(opened.endpoints);
    transport_ = std::make_shared<UsbPtpTransport>(endpoints_, clock_, log_);
    session_ = std::make_shared<PTPSession>(transport_, log_, kBeforeOpenSession);
    std::weak_ptr<char> alive = alive_;
    session_->send(ptp::OpenSession, {kSessionID}, std::nullopt, [this, alive, done](quint16 code, QByteArray) {
        if (!alive.expired())
            sessionAnswered(code, done);
    });
}

void UsbCamera::sessionAnswered(quint16 code, const ErrorCompletion &done)
{
    // closeSession and unplugged clear opening_ while a command is still under way, so its late
    // answer must not carry the opening on.
    if (!present_ || !opening_) {
        fail(disconnectedText(), done);
        return;
    }
    // An already open session is accepted and used as it stands. Code 0 is treated as no answer at
    // all, which gets its own text.
    if (code != ptp::ResponseOK && code != ptp::ResponseSessionAlreadyOpen) {
        fail(code == 0 ? QStringLiteral("The camera did not answer")
                       : QStringLiteral("The camera did not open a session (it answered %1)").arg(ptp::hex(code)),
             done);
        return;
    }
    std::weak_ptr<char> alive = alive_;
    session_->send(ptp::GetDeviceInfo, {}, std::nullopt, [this, alive, done](quint16 response, QByteArray info) {
        if (!alive.expired())
            deviceInfoAnswered(response, info, done);
    });
}

void UsbCamera::deviceInfoAnswered(quint16 code, const QByteArray &data, const ErrorCompletion &done)
{
    if (!present_ || !opening_) {
        fail(disconnectedText(), done);
        return;
    }
    if (code != ptp::ResponseOK) {
        fail(code == 0 ? QStringLiteral("The camera did not answer")
                       : QStringLiteral("The camera did not describe itself (it answered %1)").arg(ptp::hex(code)),
             done);
        return;
    }
    deviceInfo_ = DeviceInfo(data);
    // The state is settled before done runs, so the callback already sees an open session and can
    // send commands or attach a tether. It may also close the session or destroy the camera, hence
    // the check before opened.
    opening_ = false;
    sessionOpen_ = true;
    std::weak_ptr<char> alive = alive_;
    done(std::nullopt);
    if (!alive.expired() && sessionOpen_)
        opened();
}

void UsbCamera::opened()
{
    std::weak_ptr<char> alive = alive_;
    events_ = std::make_unique<PtpEventReader>(endpoints_, clock_, log_);
    events_->setListener([this, alive](const QByteArray &container) {
        if (!alive.expired())
            event(container);
    });
    events_->start();

    // The events are started first because a tether needs them too; only the catalogue read is
    // left out for it.
    if (tethered_)
        return;
    // The first callback tells the read whether to go on, so it ends when the session closes or a
    // tether is attached midway. The second takes the result.
    readCatalogue(
        *session_, log_, [this, alive] { return !alive.expired() && sessionOpen_ && !tethered_; },
        [this, alive](QList<CameraFile> files) {
            if (!alive.expired() && sessionOpen_)
                catalogueRead(std::move(files));
        });
}

// Merges the finished read with what events added in the meantime. Files already known keep their
// existing entry and go to the end: with 6 in catalogue_ and 5, 6, 7 read, the result is 5, 7, 6.
void UsbCamera::catalogueRead(QList<CameraFile> files)
{
    // Files announced by events while the catalogue was read are already in it.
    QList<CameraFile> merged;
    for (CameraFile &file : files) {
        const bool known = std::any_of(catalogue_.cbegin(), catalogue_.cend(),
                                       [&](const CameraFile &entry) { return entry.handle == file.handle; });
        if (!known)
            merged.append(std::move(file));
    }
    merged.append(catalogue_);
    catalogue_ = std::move(merged);
    catalogueComplete_ = true;
    if (onCatalogueComplete_)
        onCatalogueComplete_();
}

// Relays the raw container first, whatever its code or size, then updates the catalogue from it.
// The callback may close the session or destroy the camera, so both are checked before any member
// is used. At least 16 bytes are needed because the handle takes the four bytes from offset 12.
void UsbCamera::event(const QByteArray &container)
{
    std::weak_ptr<char> alive = alive_;
    if (onPtpEvent_)
        onPtpEvent_(container);
    if (alive.expired() || !sessionOpen_ || container.size() < 16)
        return;
    const quint16 code = ptp::le16(container, 6);
    const quint32 handle = ptp::le32(container, 12);
    if (code == ptp::EventObjectAdded) {
        if (tethered_)
            return; // the tether reads what it needs, in its own order
        readObjectInfo(*session_, handle, [this, alive](std::optional<CameraFile> file) {
            if (!alive.expired() && file)
                fileAdded(std::move(*file));
        });
    } else if (code == ptp::EventObjectRemoved) {
        // Removals need no command on the wire, so they are applied with a tether attached as
        // well.
        catalogue_.removeIf([handle](const CameraFile &file) { return file.handle == handle; });
    }
}

// Runs once the object's info has been read. By then the catalogue read may have brought in the
// same handle, in which case nothing is added or reported.
void UsbCamera::fileAdded(CameraFile file)
{
    const bool known = std::any_of(catalogue_.cbegin(), catalogue_.cend(),
                                   [&](const CameraFile &entry) { return entry.handle == file.handle; });
    if (known)
        return;
    catalogue_.append(file);
    if (onItemsAdded_)
        onItemsAdded_({file});
}

void UsbCamera::download(const CameraFile &file, const QString &folder, std::function<void(DownloadResult)> done)
{
    if (!sessionOpen_) {
        const QString text = present_ ? QStringLiteral("The camera's session is not open") : disconnectedText();
        queue_.after(0, [done = std::move(done), text] { done({QString(), text}); });
        return;
    }
    std::weak_ptr<char> alive = alive_;
    // If the camera is destroyed before the download ends, done is not called.
    downloadFile(*session_, file, folder, [alive, done = std::move(done)](DownloadResult result) {
        if (!alive.expired())
            done(std::move(result));
    });
}

// Without an open session this releases at once, which also abandons an opening under way.
// Otherwise the device is let go only when CloseSession has been answered, whatever the answer is.
void UsbCamera::closeSession(std::function<void()> done)
{
    if (!sessionOpen_) {
        release();
        queue_.after(0, std::move(done));
        return;
    }
    // Cleared before anything is sent, so new downloads are refused, the catalogue read stops and
    // a second closeSession does not send the command again.
    sessionOpen_ = false;
    if (events_)
        events_->stop();
    // Drops the waiting commands so that CloseSession does not queue behind them.
    session_->clearQueue();
    std::weak_ptr<char> alive = alive_;
    session_->send(ptp::CloseSession, {}, std::nullopt, [this, alive, done = std::move(done)](quint16, QByteArray) {
        if (alive.expired())
            return;
        release();
        done();
    });
}

void UsbCamera::unplugged()
{
    // Set before release: if closing the transport answers a pending command, its handler then
    // reports a disconnect and not a camera that did not answer. Nothing sets it back, so
    // openSession is refused from here on.
    present_ = false;
    release();
}

// Can be called repeatedly and in any state. The reader stops before the transport closes.
// session_, the device info and the catalogue stay as they were, so ptpSession still returns the
// old session until the next successful open replaces it.
void UsbCamera::release()
{
    if (events_)
        events_->stop();
    events_.reset();
    if (transport_)
        transport_->close();
    endpoints_.reset();
    sessionOpen_ = false;
    opening_ = false;
}

// Releases first, so done finds opening_ cleared and may call openSession again. done comes last
// because it may destroy the camera.
void UsbCamera::fail(const QString &text, const ErrorCompletion &done)
{
    release();
    done(text);
}

QString UsbCamera::openFailureText(const UsbOpenResult &result)
{
    // Before the first session there is no model to fall back on, so a device without a product
    // string is named by its id.
    const QString label = name().isEmpty() ? summary_.id : name();
    // A failure that repeats (a camera held while the bridge keeps trying) is explained once.
    const bool repeated = result.failure == lastOpenFailure_;
    // Only the log line depends on repetition; the returned text is the same each time. Three
    // inUse failures in a row log once, while inUse, noPermission, inUse logs three times. A
    // successful open resets the comparison.
    switch (result.failure) {
    case UsbOpenFailure::inUse:
        if (!repeated)
            log_(QStringLiteral("USB: another program holds the camera %1. On a desktop this is usually the photo "
                                "importer (gvfs-gphoto2): eject the camera in the file manager, keep the importer "
                                "away with \"systemctl --user mask --now gvfs-gphoto2-volume-monitor.service\". "
                                "The camera is opened as soon as it is free (see the README).")
                     .arg(label));
        return QStringLiteral("The camera is in use by another program (on a desktop, usually its photo importer)");
    case UsbOpenFailure::noPermission:
        if (!repeated)
            log_(QStringLiteral("USB: no permission to open the camera %1 (%2): install the udev rule from the "
                                "README, then plug the camera in again.")
                     .arg(label, result.detail));
        return QStringLiteral("No permission to use the camera (the udev rule from the README is missing)");
    case UsbOpenFailure::gone:
        return disconnectedText();
    case UsbOpenFailure::noInterface:
        return QStringLiteral("The camera offers no PTP connection (set its USB mode to PTP or PC connection)");
    // Missing endpoints without a stated reason get the general text too.
    case UsbOpenFailure::none:
    case UsbOpenFailure::other:
        break;
    }
    return QStringLiteral("The camera could not be opened: ") + result.detail;
}

} // namespace lumivare::host
