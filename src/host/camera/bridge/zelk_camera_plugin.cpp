#include "host/camera/bridge/zelk_camera_plugin.h"

#include "host/platform/usb/libusb_bus.h"

namespace lumivare::host {

ZelkCameraPlugin::ZelkCameraPlugin(channel::BinaryMessenger &messenger, TetherRegistry tethers)
{
    Clock &clock = Clock::system();
    CameraBridge::Parts parts;
    parts.bus = [&clock](LogFunction log) { return std::make_shared<LibusbBus>(clock, std::move(log)); };
    parts.tethers = std::move(tethers);
    parts.hdmi = std::make_unique<NoCaptureCards>(clock);
    parts.clock = &clock;
    bridge_ = std::make_unique<CameraBridge>(messenger, std::move(parts));
}

ZelkCameraPlugin::~ZelkCameraPlugin() = default;

} // namespace lumivare::host
