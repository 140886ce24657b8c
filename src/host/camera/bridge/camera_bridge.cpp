// The camera bridge's channels: the method dispatcher, events, the log and the HDMI capture.
#include "host/camera/bridge/camera_bridge.h"

#include "base/log_file.h"
#include "channel/protocol.h"
#include "host/camera/bridge/shot_path.h"
#include "host/camera/bridge/text_answer.h"
#include "host/platform/usb/usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"

#include <QDir>
#include <QStandardPaths>
#include <QVariantList>

namespace lumivare::host {

namespace wire = protocol::camera;

namespace {

constexpr double kDefaultAspect = 1.5;

} // namespace

QString CameraBridge::defaultDestination()
{
    // Qt returns an empty path when it cannot determine the location; the home folder then serves
    // as the base. The folder is only named here, not created.
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath() + QStringLiteral("/Pictures");
    return pictures + QStringLiteral("/ZelkStudio");
}

// Members are initialised in the order the class declares them. clock_ stands before hdmi_ and
// queue_, so both can be given it here; moving it below them would hand out an unbound reference.
CameraBridge::CameraBridge(channel::BinaryMessenger &messenger, Parts parts)
    : methods_(messenger, wire::kMethodChannel), events_(messenger, wire::kEventChannel),
      clock_(parts.clock ? *parts.clock : Clock::system()), makeBus_(std::move(parts.bus)),
      tethers_(std::move(parts.tethers)),
      hdmi_(parts.hdmi ? std::move(parts.hdmi) : std::make_unique<NoCaptureCards>(clock_)),
      cardReader_([this](const QString &line) { log(line); }, [this](const QString &path) { shotSaved(path); }),
      queue_(clock_)
{
    // Callbacks that others keep hold this weak pointer beside the raw this and test it before
    // touching the bridge. alive_ is the last member and so the first destroyed: while the other
    // members go, the callbacks already do nothing.
    std::weak_ptr<char> alive = alive_;
    hdmi_->setOnFrame([this, alive](const QByteArray &jpeg) {
        if (!alive.expired())
            emitEvent({{wire::key::type, wire::event::hdmi}, {wire::key::jpeg, jpeg}});
    });
    hdmi_->setOnStopped([this, alive](const QString &reason) {
        if (alive.expired())
            return;
        log(QStringLiteral("HDMI live view stopped: ") + reason);
        emitEvent({{wire::key::type, wire::event::hdmi}, {wire::key::active, false}, {wire::key::error, reason}});
    });
    // This handler captures this without the alive check, so the destructor has to remove it.
    methods_.setHandler(
        [this](const channel::MethodCall &call, channel::MethodResult result) { handle(call, std::move(result)); });
}

CameraBridge::~CameraBridge()
{
    // The handler goes first so that no new call can start work while the tether and the capture
    // are being stopped. alive_ still exists in this body, so callbacks made from within stop()
    // pass their check.
    methods_.setHandler({});
    if (tether_)
        tether_->stop();
    hdmi_->stop();
}

// ---- methods -----------------------------------------------------------------------------------

void CameraBridge::handle(const channel::MethodCall &call, channel::MethodResult result)
{
    // Runs before the dispatch and for any method name, so a start with a "destination" already
    // logs the new folder. Arguments that are not a map, or a destination that is not a string,
    // leave the current folder as it is.
    if (call.arguments.typeId() == QMetaType::QVariantMap) {
        const QVariant destination = call.arguments.toMap().value(wire::argument::destination);
        if (destination.typeId() == QMetaType::QString)
            destination_ = destination.toString();
    }

    const QString &method = call.method;
    if (method == wire::method::start) {
        start();
        result.success();
    } else if (method == wire::method::setDestination) {
        // The folder was stored above; this branch only reports it.
        log(QStringLiteral("Saving to ") + destination_);
        result.success();
    } else if (method == wire::method::startLiveView) {
        startLiveView(std::move(result));
    } else if (method == wire::method::stopLiveView) {
        // Stopping without a tether is no error: the call still answers null.
        if (tether_)
            tether_->liveView().stop();
        result.success();
    } else if (method == wire::method::videoInputs) {
        QVariantList inputs;
        for (const VideoInput &input : hdmi_->inputs())
            inputs.append(QVariantMap{{wire::argument::id, input.id}, {wire::argument::name, input.name}});
        result.success(inputs);
    } else if (method == wire::method::startHdmi) {
        startHdmi(call.arguments, std::move(result));
    } else if (method == wire::method::stopHdmi) {
        hdmi_->stop();
        result.success();
    } else if (method == wire::method::capture) {
        capture(std::move(result));
    } else {
        result.notImplemented();
    }
}

void CameraBridge::start()
{
    // Guards against a second bus and browser when the App calls start again. The flag is set
    // before the bus is made, so a factory that gave none is not asked again.
    if (!started_) {
        started_ = true;
        log(QStringLiteral("Waiting for camera… saving to ") + destination_);
        // Without a factory or a bus no browser is made: no camera is ever found, but the methods
        // are still answered.
        bus_ = makeBus_ ? makeBus_(weakLog()) : nullptr;
        if (bus_) {
            browser_ = std::make_unique<UsbCameraBrowser>(bus_, clock_, weakLog());
            std::weak_ptr<char> alive = alive_;
            browser_->start(UsbCameraBrowser::Listener{
                [this, alive](const std::shared_ptr<UsbCamera> &camera) {
                    if (!alive.expired())
                        cameraAdded(camera);
                },
                [this, alive](const std::shared_ptr<UsbCamera> &camera) {
                    if (!alive.expired())
                        cameraRemoved(camera);
                },
            });
        }
    }
    emitStatus(wire::status::waiting);
}

// Called only when there is no tether. The order of the tests matters: a failed session also
// leaves cardReaderMode_ false, so its error must be looked at before "still connecting" is
// concluded.
QString CameraBridge::withoutTether(bool liveView) const
{
    if (!camera_)
        return QStringLiteral("No camera connected");
    if (sessionError_)
        return *sessionError_; // held by another program, no permission, ...
    // Covers the time between the opened session and the choice of a mode, for example the 1.5 s
    // of kTetherDelay.
    if (!cardReaderMode_)
        return QStringLiteral("The camera is still connecting");
    if (liveView)
        return QStringLiteral("Live view is not supported by this camera");
    return maker_ == CameraMaker::fujifilm
               ? QStringLiteral("Remote capture is not supported by this camera (switch a Fujifilm to USB TETHER "
                                "SHOOTING)")
               : QStringLiteral("Remote capture is not supported by this camera");
}

void CameraBridge::startLiveView(channel::MethodResult result)
{
    if (!tether_) {
        // A failure goes out as a success value holding its text, as the protocol names it, so the
        // caller's invoke() returns the text and does not throw.
        result.success(withoutTether(true));
        return;
    }
    tether_->liveView().start(TextAnswer(std::move(result), QStringLiteral("The camera disconnected")));
}

void CameraBridge::capture(channel::MethodResult result)
{
    if (!tether_) {
        result.success(withoutTether(false));
        return;
    }
    tether_->trigger(TextAnswer(std::move(result), QStringLiteral("The camera disconnected")));
}

void CameraBridge::startHdmi(const QVariant &arguments, channel::MethodResult result)
{
    const QVariantMap map = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
    const QVariant id = map.value(wire::argument::id);
    if (id.typeId() != QMetaType::QString) {
        result.success(QStringLiteral("No capture card chosen"));
        return;
    }
    const QVariant requested = map.value(wire::argument::aspect);
    // Only a double is taken as the aspect. A missing value, 0 or -2.0 all end as 1.5; the negated
    // test is there because every comparison with not-a-number is false, so "aspect <= 0" would
    // let it through.
    double aspect = requested.typeId() == QMetaType::Double ? requested.toDouble() : kDefaultAspect;
    if (!(aspect > 0))
        aspect = kDefaultAspect; // also not-a-number
    // A running capture is ended only after the id has been checked, so a request without a card
    // leaves it running.
    hdmi_->stop();
    TextAnswer answer(std::move(result), QStringLiteral("The capture card is not connected"));
    std::weak_ptr<char> alive = alive_;
    // The callback owns a copy of the answer and uses it even when the bridge is gone; only the
    // log line needs the bridge.
    hdmi_->start(id.toString(), aspect, [this, alive, answer](ErrorText error) {
        if (!alive.expired())
            log(error ? QStringLiteral("HDMI live view: ") + *error : QStringLiteral("HDMI live view started"));
        answer(error);
    });
}

// ---- events ------------------------------------------------------------------------------------

void CameraBridge::emitEvent(const QVariantMap &event)
{
    events_.send(event);
}

void CameraBridge::emitStatus(const QString &status, const ErrorText &error)
{
    QVariantMap event{{wire::key::type, wire::event::status}, {wire::key::status, status}};
    // The name comes from the current camera, so callers set or clear camera_ before they send a
    // status.
    if (camera_ && !camera_->name().isEmpty())
        event.insert(wire::key::name, camera_->name());
    if (error)
        event.insert(wire::key::error, *error);
    // With no tether, as in card-reader mode, both capabilities are known to be false and are sent
    // as false. With a tether, an empty optional leaves the key out, which tells the App "not
    // known yet" apart from "no".
    if (status == wire::status::ready) {
        // Each capability is left out while the tether does not know it yet.
        const std::optional<bool> liveView = tether_ ? tether_->liveView().supported() : std::optional<bool>(false);
        const std::optional<bool> capture = tether_ ? tether_->shutter().supported() : std::optional<bool>(false);
        if (liveView)
            event.insert(wire::key::supportsLiveView, *liveView);
        if (capture)
            event.insert(wire::key::canCapture, *capture);
    }
    emitEvent(event);
}

void CameraBridge::log(const QString &text)
{
    emitEvent({{wire::key::type, wire::event::log}, {wire::key::message, text}});
    appendToLogFile(text, clock_.now());
}

void CameraBridge::shotSaved(const QString &path)
{
    emitEvent({{wire::key::type, wire::event::shot}, {wire::key::path, shotEventPath(path)}});
}

// For objects that may still log after the bridge is destroyed; their lines are then dropped.
LogFunction CameraBridge::weakLog()
{
    std::weak_ptr<char> alive = alive_;
    return [this, alive](const QString &text) {
        if (!alive.expired())
            log(text);
    };
}

TetherCallbacks CameraBridge::tetherCallbacks()
{
    std::weak_ptr<char> alive = alive_;
    // The folder is read at each call rather than copied, so a setDestination also reaches a
    // tether that is already attached. Once the bridge is gone, the temporary folder takes its
    // place.
    return TetherCallbacks{
        [this, alive] { return alive.expired() ? QDir::tempPath() : destination_; },
        weakLog(),
        [this, alive](const QString &path) {
            if (!alive.expired())
                shotSaved(path);
        },
    };
}

} // namespace lumivare::host
