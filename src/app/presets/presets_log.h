#pragma once
// The logging categories of the looks, the presets and their stored lists.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcLooks, "lumivare.looks")
inline Q_LOGGING_CATEGORY(lcPresets, "lumivare.presets")
inline Q_LOGGING_CATEGORY(lcPreferences, "lumivare.preferences")

} // namespace lumivare
