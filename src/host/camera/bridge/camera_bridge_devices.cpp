// The camera bridge's current camera: found, session, catalogue, tether or card reader, removed.
#include "host/camera/bridge/camera_bridge.h"

#include "channel/protocol.h"
#include "host/platform/usb/usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"

namespace lumivare::host {

namespace wire = protocol::camera;

namespace {

QString nameOrMark(const UsbCamera &camera)
{
    const QString name = camera.name();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

// The browser may keep the camera object after the bridge has dropped it, so the hooks are emptied
// explicitly.
void unhook(UsbCamera &camera)
{
    camera.setOnCatalogueComplete({});
    camera.setOnItemsAdded({});
    camera.setOnPtpEvent({});
}

} // namespace

bool CameraBridge::isCurrent(const std::weak_ptr<UsbCamera> &camera) const
{
    const std::shared_ptr<UsbCamera> locked = camera.lock();
    // The first test is needed: an expired pointer locks to null, which would equal an empty
    // camera_ and count as current.
    return locked && locked == camera_;
}

void CameraBridge::cameraAdded(const std::shared_ptr<UsbCamera> &camera)
{
    // Decided before anything is changed, so plugging in an unsupported camera does not disturb
    // the current one.
    const std::optional<CameraMaker> maker = cameraMakerOfVendor(camera->vendorId());
    if (!maker) {
        log(QStringLiteral("Ignoring ") + nameOrMark(*camera) +
            QStringLiteral(": only Fujifilm, Sony, Nikon and Canon cameras are supported"));
        return;
    }
    // One camera at a time: the one before is let go before the new one is adopted, so that
    // its tether cannot keep working on a camera nobody shows.
    if (camera_)
        letGoOfCamera();

    // camera_ is set before the status below, which reads the name from it. The flags start afresh
    // because they describe one camera's session.
    camera_ = camera;
    maker_ = maker;
    sessionOpen_ = false;
    sessionError_.reset();
    reopening_ = false;
    catalogReady_ = false;
    cardReaderMode_ = false;
    cardReader_.cameraFound(clock_.now());
    log(QStringLiteral("Camera found: ") + nameOrMark(*camera));
    emitStatus(wire::status::connecting);

    std::weak_ptr<char> alive = alive_;
    // The camera stores these callbacks itself; a shared pointer in them would be a cycle that
    // keeps it alive for as long as they are set.
    std::weak_ptr<UsbCamera> weakCamera = camera;
    // All hooks are in place before openSession(), so nothing reported while the session opens is
    // missed. A PTP event that arrives without a tether is dropped.
    camera->setOnCatalogueComplete([this, alive, weakCamera] {
        if (!alive.expired() && isCurrent(weakCamera) && sessionOpen_)
            catalogueComplete();
    });
    camera->setOnItemsAdded([this, alive, weakCamera](const QList<CameraFile> &items) {
        if (!alive.expired() && isCurrent(weakCamera))
            itemsAdded(items);
    });
    camera->setOnPtpEvent([this, alive, weakCamera](const QByteArray &event) {
        if (!alive.expired() && isCurrent(weakCamera) && tether_)
            tether_->ptpEvent(event);
    });
    openSession();
}

void CameraBridge::openSession()
{
    std::weak_ptr<char> alive = alive_;
    std::weak_ptr<UsbCamera> weakCamera = camera_;
    // An answer that comes after the camera was replaced or unplugged is ignored, so it cannot
    // mark the next camera's session as open.
    camera_->openSession([this, alive, weakCamera](ErrorText error) {
        if (!alive.expired() && isCurrent(weakCamera))
            sessionOpened(error);
    });
}

void CameraBridge::reopenLater()
{
    std::weak_ptr<char> alive = alive_;
    std::weak_ptr<UsbCamera> weakCamera = camera_;
    // One timer makes one attempt; if that fails for the same reason, sessionOpened() sets the
    // next. The checks run when the timer fires, as the camera may have gone within those 2 s.
    queue_.after(kReopenInterval, [this, alive, weakCamera] {
        if (!alive.expired() && isCurrent(weakCamera) && reopening_)
            openSession();
    });
}

void CameraBridge::letGoOfCamera()
{
    // camera_ is emptied first, so that callbacks of the old camera already fail isCurrent() while
    // its tether stops. The local pointer keeps the object alive until its session is told to
    // close.
    std::shared_ptr<UsbCamera> previous = std::exchange(camera_, nullptr);
    stopTether();
    unhook(*previous);
    log(QStringLiteral("Closing ") + nameOrMark(*previous) + QStringLiteral(": one camera at a time"));
    // The browser keeps the camera while it stays plugged in; the session is ended for good.
    previous->closeSession([] {});
    // No status is sent here: cameraAdded(), the one caller, goes on to send "connecting" for the
    // new camera.
    maker_.reset();
    sessionOpen_ = false;
    sessionError_.reset();
    reopening_ = false;
    catalogReady_ = false;
    cardReaderMode_ = false;
}

void CameraBridge::cameraRemoved(const std::shared_ptr<UsbCamera> &camera)
{
    // A camera that was ignored or already let go may be unplugged later. If B replaced A,
    // removing A must not end B's session.
    if (camera != camera_)
        return;
    stopTether();
    unhook(*camera);
    // Cleared before the status at the end, which would otherwise still carry the name of the
    // camera that left.
    camera_.reset();
    maker_.reset();
    sessionOpen_ = false;
    sessionError_.reset();
    reopening_ = false;
    catalogReady_ = false;
    cardReaderMode_ = false;
    log(QStringLiteral("Camera disconnected"));
    emitStatus(wire::status::waiting);
}

void CameraBridge::sessionOpened(const ErrorText &error)
{
    if (error) {
        // A camera another program holds is tried again every 2 s while it stays plugged in;
        // the failure is told once.
        const bool retry = camera_->heldByAnotherProgram();
        // reopening_ and sessionError_ still describe the previous attempt here. If attempts at 0,
        // 2 and 4 s fail with the same text, only the first is told; a different text at 6 s is
        // told again.
        if (!reopening_ || *error != sessionError_) {
            log(QStringLiteral("Open session failed: ") + *error +
                (retry ? QStringLiteral("; trying again every 2 s") : QString()));
            emitStatus(wire::status::failed, error);
        }
        // Kept after the comparison above; withoutTether() gives this text to the App when it asks
        // for a photo or live view.
        sessionError_ = error;
        reopening_ = retry;
        if (retry)
            reopenLater();
        return;
    }
    if (reopening_) {
        log(QStringLiteral("The camera is free now"));
        emitStatus(wire::status::connecting);
    }
    sessionError_.reset();
    reopening_ = false;
    sessionOpen_ = true;
    if (maker_ == CameraMaker::fujifilm) {
        // A camera that shoots on command is tethered at once: the tether never needs the
        // catalogue. Card-reader mode waits for it.
        if (camera_->canTakePicture() && tethers_.has(CameraMaker::fujifilm))
            startFujifilm();
        // If nothing was started, catalogueComplete() calls startFujifilm() later, and the mode is
        // chosen there.
        return;
    }
    std::weak_ptr<char> alive = alive_;
    std::weak_ptr<UsbCamera> weakCamera = camera_;
    // The catalogue may be complete before the 1.5 s are over, and catalogueComplete() then starts
    // the camera first. The tests for a tether and for card-reader mode keep the timer from
    // starting it twice.
    queue_.after(kTetherDelay, [this, alive, weakCamera] {
        if (!alive.expired() && isCurrent(weakCamera) && !tether_ && !cardReaderMode_)
            startOther();
    });
}

void CameraBridge::catalogueComplete()
{
    // Set even when a tether already runs. It also opens itemsAdded(), which drops whatever is
    // reported before this point.
    catalogReady_ = true;
    if (!tether_ && !cardReaderMode_) {
        if (maker_ == CameraMaker::fujifilm)
            startFujifilm();
        else
            startOther();
    }
}

void CameraBridge::startFujifilm()
{
    stopTether();
    if (!camera_->canTakePicture()) {
        enterCardReader(QStringLiteral("Card reader mode: switch the camera to USB TETHER SHOOTING AUTO to shoot "
                                       "while connected"));
        return;
    }
    std::unique_ptr<CameraTether> tether;
    if (tethers_.has(CameraMaker::fujifilm)) {
        log(QStringLiteral("Tether mode: take a photo"));
        tether =
            tethers_.make(CameraMaker::fujifilm, {camera_, tetherCallbacks(), clock_, fujiTetheredBefore_, unsaved_});
    }
    // True both when the registry has no Fujifilm tether and when make() returned none.
    if (!tether) {
        enterCardReader(QStringLiteral("Card reader mode: new photos are downloaded from the camera"));
        return;
    }
    attach(std::move(tether));
    // Set after the tether was made, so the first Fujifilm tether is given false and later ones
    // true. Neither unplugging nor replacing the camera resets it.
    fujiTetheredBefore_ = true;
}

void CameraBridge::startOther()
{
    std::unique_ptr<CameraTether> tether;
    if (tethers_.has(*maker_)) {
        log(maker_ == CameraMaker::sony ? QStringLiteral("Sony camera: starting PC Remote")
                                        : cameraMakerName(*maker_) + QStringLiteral(" camera: watching for new shots"));
        // unsaved_ is the bridge's one shared object, given to each tether in turn, so what it
        // holds outlasts a single tether.
        tether = tethers_.make(*maker_, {camera_, tetherCallbacks(), clock_, false, unsaved_});
    }
    if (!tether) {
        enterCardReader(cameraMakerName(*maker_) +
                        QStringLiteral(" camera: card reader mode, new photos are downloaded from the camera"));
        return;
    }
    attach(std::move(tether));
}

void CameraBridge::enterCardReader(const QString &line)
{
    // Set before the status is sent; from here on withoutTether() answers "not supported" instead
    // of "still connecting". With no tether, the ready status reports both capabilities as false.
    cardReaderMode_ = true;
    emitStatus(wire::status::ready);
    log(line);
}

void CameraBridge::attach(std::unique_ptr<CameraTether> tether)
{
    tether_ = std::move(tether);
    camera_->setTethered(true);
    // Ties the callbacks below to this one attachment. The first attach gets 1, its detach raises
    // the counter to 2 and the next attach gets 3, so a late callback carrying 1 is ignored
    // although tether_ is set again.
    const quint64 serial = ++tetherSerial_;
    std::weak_ptr<char> alive = alive_;
    auto attached = [this, alive, serial] { return !alive.expired() && tether_ && tetherSerial_ == serial; };

    LiveViewLoop &loop = tether_->liveView();
    loop.setOnFrame([this, attached](const QByteArray &jpeg) {
        if (attached())
            emitEvent({{wire::key::type, wire::event::liveView}, {wire::key::jpeg, jpeg}});
    });
    loop.setOnStopped([this, attached](const QString &reason) {
        if (!attached())
            return;
        log(QStringLiteral("Live view stopped: ") + reason);
        emitEvent({{wire::key::type, wire::event::liveView}, {wire::key::active, false}, {wire::key::error, reason}});
    });
    // Sends the whole ready status again, now with the capability that has become known.
    auto supportChanged = [this, attached] {
        if (attached())
            emitStatus(wire::status::ready);
    };
    loop.setOnSupportChanged(supportChanged);
    tether_->shutter().setOnSupportChanged(supportChanged);

    // The callbacks are installed and ready is sent before start(), so frames or support changes
    // that start() causes reach the App after the ready status.
    emitStatus(wire::status::ready);
    tether_->start();
}

void CameraBridge::stopTether()
{
    if (!tether_)
        return;
    // Raising the serial and emptying tether_ before stop() silences the tether's callbacks, so
    // its own "stopped" report would not get through. The end of a running live view is therefore
    // sent by hand below, and active() has to be asked before stop().
    ++tetherSerial_;
    std::unique_ptr<CameraTether> tether = std::move(tether_);
    if (camera_)
        camera_->setTethered(false);
    if (tether->liveView().active())
        emitEvent({{wire::key::type, wire::event::liveView},
                   {wire::key::active, false},
                   {wire::key::error, QStringLiteral("The camera disconnected")}});
    tether->stop();
}

void CameraBridge::itemsAdded(const QList<CameraFile> &items)
{
    // A tether saves its own shots: downloading them here too would save each one twice.
    if (!catalogReady_ || tether_)
        return;
    // camera_ is set here because the hook calls this method only for the current camera. The
    // folder is passed with each batch, so a changed destination applies from the next one.
    cardReader_.itemsAdded(*camera_, items, destination_);
}

} // namespace lumivare::host
