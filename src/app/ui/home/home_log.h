/*
 * Declares the logging category that the home page reports its import failures to.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare::ui {

inline Q_LOGGING_CATEGORY(lcHome, "lumivare.home")

} // namespace lumivare::ui
