#pragma once

#include <QCoro/QCoroTask>

namespace lumivare {

namespace channel {
class BinaryMessenger;
}

// Asks the host to lock the window for unattended kiosk use ("setKiosk" on the window channel).
class KioskWindow {
public:
    explicit KioskWindow(channel::BinaryMessenger &messenger);

    // on: lock (full screen, frameless, on top; close and quit refused) or release. A host without
    // the window channel is ignored; a platform error is written to the debug log as
    // "Kiosk window: ..."; any other failure is passed on. The caller does not depend on the
    // window really being locked.
    QCoro::Task<> lock(bool on);

private:
    channel::BinaryMessenger &messenger_;
};

} // namespace lumivare
