/*
 * Defines the logging category the kiosk controls write their warnings to.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcKioskControls, "lumivare.kiosk.controls")

} // namespace lumivare
