/*
 * Assembles the camera bridge from its real parts, the libusb bus, the V4L2 capture and the system
 * clock, together with the tethers passed in.
 */
#include "host/camera/bridge/zelk_camera_plugin.h"

#include "host/camera/bridge/v4l2_capture.h"
#include "host/platform/usb/libusb_bus.h"
#include "host/platform/video/v4l2_devices.h"

namespace lumivare::host {

ZelkCameraPlugin::ZelkCameraPlugin(channel::BinaryMessenger &messenger, TetherRegistry tethers)
{
    Clock &clock = Clock::system();
    CameraBridge::Parts parts;
    // The bus is made only when this is called with a log; the captured reference is to the system
    // clock, not to a local object.
    parts.bus = [&clock](LogFunction log) { return std::make_shared<LibusbBus>(clock, std::move(log)); };
    parts.tethers = std::move(tethers);
    parts.hdmi = std::make_unique<V4l2Capture>(std::make_shared<V4l2Devices>());
    parts.clock = &clock;
    bridge_ = std::make_unique<CameraBridge>(messenger, std::move(parts));
}

ZelkCameraPlugin::~ZelkCameraPlugin() = default;

} // namespace lumivare::host
