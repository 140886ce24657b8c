#pragma once

#include <QString>

namespace lumivare {

// The host's window channel: "machineId" and "setKiosk".
inline const QString kWindowChannelName = QStringLiteral("lumivare/window");

} // namespace lumivare
