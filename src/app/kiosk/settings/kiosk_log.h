#pragma once
// The logging category of the kiosk, its settings and its sessions.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcKiosk, "lumivare.kiosk")

} // namespace lumivare
