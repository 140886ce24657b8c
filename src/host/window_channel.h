#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::channel {
class BinaryMessenger;
class MethodChannel;
} // namespace lumivare::channel

namespace lumivare::host {

class MainWindow;

// The host's end of the window channel (channel/protocol.h):
//   machineId           -> the machine identifier, or null when there is none
//   setKiosk (a bool)   -> null, after locking or unlocking the window (nothing when the window
//                          is gone); any other argument is answered not-implemented
//   any other method    -> not-implemented
// The window is referred to weakly. Destroying the channel removes its handler.
class WindowChannel {
public:
    using MachineIdReader = std::function<std::optional<QString>()>;

    // machineId: the identifier's reader; by default readMachineId().
    WindowChannel(channel::BinaryMessenger &messenger, MainWindow &window, MachineIdReader machineId = {});
    ~WindowChannel();
    WindowChannel(const WindowChannel &) = delete;
    WindowChannel &operator=(const WindowChannel &) = delete;

private:
    std::unique_ptr<channel::MethodChannel> channel_;
};

} // namespace lumivare::host
