#pragma once

#include <QFuture>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

namespace channel {
class BinaryMessenger;
}

// A stable identifier of this computer, asked of the host once ("machineId" on the window
// channel). The first get starts the one request; every get, before or after its answer, shares
// its result. Keep one instance for the life of the program.
class MachineId {
public:
    explicit MachineId(channel::BinaryMessenger &messenger);

    // The identifier, trimmed and not empty, or none: the host has none, answered blanks, has no
    // window channel or reported a platform error (written to the debug log as "Machine id: ...").
    // A malformed answer fails the call.
    QCoro::Task<std::optional<QString>> get();

private:
    channel::BinaryMessenger &messenger_;
    std::optional<QFuture<std::optional<QString>>> pending_;
};

} // namespace lumivare
