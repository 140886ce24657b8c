#pragma once
// What the tests of the USB camera tethers share: a simulated camera on the simulated bus, the
// camera layer with its session open, and the log and the shots of the tether under test.

#include "base/manual_clock.h"
#include "fakes/simulated_usb_bus.h"
#include "fakes/simulated_usb_camera.h"
#include "host/camera/camera_tether.h"
#include "host/camera/completions.h"
#include "host/platform/usb/usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace lumivare::testing {

// Starts the browser, plugs the simulated camera into the bus and opens the session of the camera
// the browser reports into `camera`. A fatal failure when the camera does not appear or its
// session does not open.
void attachAndOpen(ManualClock &clock, SimulatedUsbBus &bus, const std::shared_ptr<SimulatedUsbCamera> &simulated,
                   host::UsbCameraBrowser &browser, std::shared_ptr<host::UsbCamera> &camera);

// Runs the tether's trigger and the camera's answers, 1 ms at a time; the completion's text, or
// "no answer" when none came within `allow`.
host::ErrorText triggerAndWait(host::CameraTether &tether, ManualClock &clock, Milliseconds allow);

// How many of the lines contain the text.
int linesWith(const QStringList &lines, const QString &text);

// The parts of a tether's test: the simulated camera (made by the test), the browser that finds
// it, the camera layer, the destination folder and what the tether logs and saves. The tether
// itself belongs to the test's own rig, declared after these so that it goes first.
class UsbRig {
public:
    UsbRig();
    ~UsbRig();
    UsbRig(const UsbRig &) = delete;
    UsbRig &operator=(const UsbRig &) = delete;

    // Makes the browser when there is none and opens the simulated camera's session; the
    // commands so far are not counted by commandsSinceMark(). A fatal failure when it does not open.
    void openSimulated();

    // The log and saved callbacks of a tether or the browser.
    host::LogFunction logger();
    std::function<void(const QString &path)> savedRecorder();

    void advance(Milliseconds by) { clock.advance(by); }
    // Waits for the photos being written off the main thread and their reports.
    void settleSaves();

    // The commands the camera got since the last markCommands().
    void markCommands();
    QList<SimulatedUsbCamera::Command> commandsSinceMark() const;

    int linesWith(const QString &text) const { return testing::linesWith(logLines, text); }
    QString log() const { return logLines.join(" | "); }

    ManualClock clock;
    std::shared_ptr<SimulatedUsbBus> bus = std::make_shared<SimulatedUsbBus>(clock);
    std::shared_ptr<SimulatedUsbCamera> simulated;
    std::unique_ptr<host::UsbCameraBrowser> browser;
    std::shared_ptr<host::UsbCamera> camera;
    QTemporaryDir root;
    QString folder = root.path(); // where the tether saves
    QStringList logLines;
    QStringList saved;

private:
    qsizetype commandMark_ = 0;
};

} // namespace lumivare::testing
