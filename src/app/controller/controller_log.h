#pragma once
// The logging category of the application controller.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcController, "lumivare.controller")

} // namespace lumivare
