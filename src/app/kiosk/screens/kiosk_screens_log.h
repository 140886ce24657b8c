/*
 * Defines a logging category inline, so several sources can include it.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcKioskScreens, "lumivare.kiosk.screens")

} // namespace lumivare
