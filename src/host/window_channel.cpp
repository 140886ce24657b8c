/*
 * Answers the calls of the window channel through one handler, installed on construction and
 * removed on destruction. The handler picks a branch by method name, and each branch replies once.
 * It captures the identifier's reader and a weak window pointer, not this object.
 */
#include "host/window_channel.h"

#include "channel/method_channel.h"
#include "channel/protocol.h"
#include "host/main_window.h"
#include "host/platform/machine_id.h"

namespace lumivare::host {

namespace wire = protocol::window;

WindowChannel::WindowChannel(channel::BinaryMessenger &messenger, MainWindow &window, MachineIdReader machineId)
    : channel_(std::make_unique<channel::MethodChannel>(messenger, wire::kChannel))
{
    // Calling an empty std::function throws, so the default goes in before the handler takes the
    // reader over.
    if (!machineId)
        machineId = [] { return readMachineId(); };
    channel_->setHandler([window = QPointer<MainWindow>(&window), machineId = std::move(machineId)](
                             const channel::MethodCall &call, channel::MethodResult result) {
        if (call.method == wire::method::machineId) {
            const std::optional<QString> id = machineId();
            result.success(id ? QVariant(*id) : QVariant());
        } else if (call.method == wire::method::setKiosk && call.arguments.typeId() == QMetaType::Bool) {
            if (window)
                window->setKiosk(call.arguments.toBool());
            result.success();
        } else {
            result.notImplemented();
        }
    });
}

WindowChannel::~WindowChannel()
{
    channel_->setHandler({});
}

} // namespace lumivare::host
