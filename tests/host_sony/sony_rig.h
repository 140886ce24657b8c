#pragma once

#include "base/manual_clock.h"
#include "fakes/simulated_sony_usb.h"
#include "fakes/simulated_usb_bus.h"
#include "host/camera/sony/sony_tether.h"
#include "host/platform/usb/usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace lumivare::testing {

// A Sony camera on the simulated bus with its session open, and a SonyTether on it that saves
// into a temporary folder (the application-support folder is a temporary one too).
class SonyRig {
public:
    explicit SonyRig(SimulatedPersonality personality = simulatedPersonality(SimulatedMaker::sony));
    ~SonyRig();

    // Starts the tether and lets the handshake run.
    void start();
    // Runs everything due now, waiting for the shots being written.
    void settle();
    // Moves the clock on in small steps, settling after each.
    void run(Milliseconds total);
    // The handshake steps in the order sent: 1 to 4.
    QList<int> handshakeSteps() const;
    // The commands the camera got, from the handshake on (the session's own come first).
    QList<quint16> opcodesSince(qsizetype index) const;
    QList<SimulatedSonyCamera::Exchange> controls() const;
    qsizetype polls() const;
    bool logged(const QString &line) const { return log.contains(line); }
    QString logText() const { return log.join("\n"); }

    ManualClock clock;
    QTemporaryDir root;
    QString destination;
    QStringList log;
    QStringList saved;
    std::shared_ptr<SimulatedUsbBus> bus;
    std::unique_ptr<host::UsbCameraBrowser> browser;
    std::unique_ptr<SimulatedSonyCamera> sony;
    std::shared_ptr<host::UsbCamera> camera;
    std::unique_ptr<host::SonyTether> tether;
};

} // namespace lumivare::testing
