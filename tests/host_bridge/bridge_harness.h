#pragma once

#include "base/manual_clock.h"
#include "channel/binary_messenger.h"
#include "channel/event_channel.h"
#include "channel/method_channel.h"
#include "fakes/simulated_usb_bus.h"
#include "fakes/simulated_usb_camera.h"
#include "host/camera/bridge/camera_bridge.h"
#include "support/log_capture.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>

namespace lumivare::testing {

// A camera bridge on a simulated USB bus and a manual clock, driven through the real camera
// channels from the App's side, the way CameraService talks to it.
class BridgeHarness {
public:
    explicit BridgeHarness(host::TetherRegistry tethers = {}, std::unique_ptr<host::HdmiCapture> hdmi = {});
    ~BridgeHarness();

    // A call under way.
    struct PendingCall {
        bool done = false;
        QVariant value;
        std::exception_ptr error;
    };
    // Sends a call without waiting for its answer.
    std::shared_ptr<PendingCall> send(const QString &method, const QVariant &arguments = {});

    // Calls a method and runs the clock's due work and the event loop until it is answered;
    // the App's exceptions (not-implemented) come through.
    QVariant call(const QString &method, const QVariant &arguments = {});
    // Starts listening to the events.
    void listen();
    // Runs due work (clock at 0 ms, event loop) until the condition holds; false when it never did.
    bool runUntil(const std::function<bool()> &condition);
    // Runs due work a few rounds.
    void settle();

    std::shared_ptr<SimulatedUsbCamera> makeCamera(SimulatedMaker maker);
    // Plugs a camera in and runs until its session and catalogue are settled.
    QString plug(const std::shared_ptr<SimulatedUsbCamera> &camera);
    void unplug(const QString &id);

    // Events received so far, and views of them.
    QList<QVariantMap> events;
    QStringList logs() const;
    QList<QVariantMap> statuses() const;
    QList<QVariantMap> ofType(const QString &type) const;
    bool hasLog(const QString &line) const { return logs().contains(line); }

    QString destination() const { return destinationFolder.path(); }

    LogCapture logHome; // the log file in a folder of the harness
    QTemporaryDir destinationFolder;
    ManualClock clock;
    std::shared_ptr<SimulatedUsbBus> bus = std::make_shared<SimulatedUsbBus>(clock);
    channel::MessengerLink link;
    std::unique_ptr<host::CameraBridge> bridge;
    channel::MethodChannel methods{link.appSide(), "zelkstudio/camera"};
    channel::EventStream stream{link.appSide(), "zelkstudio/camera/events"};
};

// A photo on the simulated card, created at the instant (written in UTC).
SimulatedObject photoCreatedAt(const QString &name, const QByteArray &bytes, const QDateTime &created);

} // namespace lumivare::testing
