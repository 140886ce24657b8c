#pragma once
// Steps the tests of the USB camera tethers share.

#include "base/manual_clock.h"
#include "fakes/simulated_usb_bus.h"
#include "fakes/simulated_usb_camera.h"
#include "host/camera/camera_tether.h"
#include "host/platform/usb/usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"

#include <QStringList>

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

} // namespace lumivare::testing
