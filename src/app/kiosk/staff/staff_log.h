/*
 * Defines the logging category under which the staff flow reports failures.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcKioskStaff, "lumivare.kiosk.staff")

} // namespace lumivare
