#pragma once

#include "host/camera/bridge/camera_bridge.h"

#include <memory>

namespace lumivare::channel {
class BinaryMessenger;
}

namespace lumivare::host {

// The camera plug-in as the host registers it: one CameraBridge on the messenger, with the
// machine's USB bus (libusb), the maker tethers of the registry and the machine's capture cards
// (V4L2), kept for as long as the plug-in lives (the program keeps it for its whole run).
class ZelkCameraPlugin {
public:
    static constexpr const char *kName = "ZelkCameraPlugin";

    explicit ZelkCameraPlugin(channel::BinaryMessenger &messenger, TetherRegistry tethers = {});
    ~ZelkCameraPlugin();

    ZelkCameraPlugin(const ZelkCameraPlugin &) = delete;
    ZelkCameraPlugin &operator=(const ZelkCameraPlugin &) = delete;

    CameraBridge &bridge() { return *bridge_; }

private:
    std::unique_ptr<CameraBridge> bridge_;
};

} // namespace lumivare::host
