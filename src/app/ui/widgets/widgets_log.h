/*
 * Defines one inline logging category that every including source shares.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare::ui {

inline Q_LOGGING_CATEGORY(lcWidgets, "lumivare.widgets")

} // namespace lumivare::ui
