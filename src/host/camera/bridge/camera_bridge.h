#pragma once

#include "channel/event_channel.h"
#include "channel/method_channel.h"
#include "host/camera/bridge/camera_makers.h"
#include "host/camera/bridge/card_reader.h"
#include "host/camera/bridge/hdmi_capture.h"
#include "host/camera/bridge/tether_factory.h"
#include "host/camera/main_queue.h"
#include "host/platform/usb/usb_bus.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

class UsbCamera;
class UsbCameraBrowser;

// The hub of the native camera plug-in. It serves the two camera channels whose names, methods
// and events channel/protocol.h lists: it answers every call of the method channel (anything it
// does not know is not-implemented) and is the only writer of the event channel (events queue
// until the App listens). It watches the USB bus for cameras once `start` is called, keeps one
// current camera of Fujifilm, Sony, Nikon or Canon (the newest one found; the one before is let
// go, its tether stopped and its session closed), opens its session (again every 2 s while
// another program holds the camera), attaches its maker's tether from the registry or else runs
// it in card-reader mode, relays its PTP events to the tether, owns the HDMI capture and writes
// every camera log line to the App and to the shared log file.
//
// Main thread only; all timing goes through the clock.
class CameraBridge {
public:
    static constexpr Milliseconds kTetherDelay{1500};    // Sony, Nikon, Canon: after the session opened
    static constexpr Milliseconds kReopenInterval{2000}; // while another program holds the camera

    // Makes the machine's USB bus, with the bridge's log, at the first `start`.
    using BusFactory = std::function<std::shared_ptr<UsbBus>(LogFunction log)>;

    struct Parts {
        BusFactory bus;
        TetherRegistry tethers;
        std::unique_ptr<HdmiCapture> hdmi; // none: no capture cards
        Clock *clock = nullptr;            // none: the system clock
    };

    // Registers the bridge's handlers on the messenger, which must outlive the bridge.
    CameraBridge(channel::BinaryMessenger &messenger, Parts parts);
    ~CameraBridge();

    CameraBridge(const CameraBridge &) = delete;
    CameraBridge &operator=(const CameraBridge &) = delete;

    // The folder new photos are saved into: ZelkStudio in the user's pictures folder until the
    // App names one.
    const QString &destination() const { return destination_; }
    static QString defaultDestination();

private:
    // Methods.
    void handle(const channel::MethodCall &call, channel::MethodResult result);
    void start();
    void startLiveView(channel::MethodResult result);
    void capture(channel::MethodResult result);
    void startHdmi(const QVariant &arguments, channel::MethodResult result);

    // Events.
    void emitEvent(const QVariantMap &event);
    void emitStatus(const QString &status, const ErrorText &error = std::nullopt);
    void log(const QString &text);
    void shotSaved(const QString &path);
    LogFunction weakLog();
    TetherCallbacks tetherCallbacks();

    // The current camera (camera_bridge_devices.cpp).
    void cameraAdded(const std::shared_ptr<UsbCamera> &camera);
    void cameraRemoved(const std::shared_ptr<UsbCamera> &camera);
    void letGoOfCamera();
    void openSession();
    void sessionOpened(const ErrorText &error);
    void reopenLater();
    // Why the camera cannot shoot or show live view without a tether.
    QString withoutTether(bool liveView) const;
    void catalogueComplete();
    void startOther();
    void startFujifilm();
    void enterCardReader(const QString &line);
    void attach(std::unique_ptr<CameraTether> tether);
    void stopTether();
    void itemsAdded(const QList<CameraFile> &items);
    bool isCurrent(const std::weak_ptr<UsbCamera> &camera) const;

    channel::MethodChannel methods_;
    channel::EventSink events_;
    Clock &clock_;
    BusFactory makeBus_;
    TetherRegistry tethers_;
    std::unique_ptr<HdmiCapture> hdmi_;
    QString destination_ = defaultDestination();
    bool started_ = false;

    std::shared_ptr<UsbBus> bus_;
    std::unique_ptr<UsbCameraBrowser> browser_;
    std::shared_ptr<UsbCamera> camera_;
    std::optional<CameraMaker> maker_;
    bool sessionOpen_ = false;
    ErrorText sessionError_; // the current camera's session failed to open
    bool reopening_ = false; // ... and is tried again
    bool catalogReady_ = false;
    bool cardReaderMode_ = false;
    CardReaderDownloads cardReader_;
    bool fujiTetheredBefore_ = false;
    std::shared_ptr<UnsavedShots> unsaved_ = std::make_shared<UnsavedShots>();
    // Declared after the camera: destroyed first.
    std::unique_ptr<CameraTether> tether_;
    quint64 tetherSerial_ = 0; // counts attaches and detaches; the tether's callbacks carry it
    MainQueue queue_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
