/*
 * Defines the logging category used for messages from the kiosk page.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcKioskPage, "lumivare.kiosk.page")

} // namespace lumivare
