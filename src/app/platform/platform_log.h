#pragma once
// The logging categories of the platform services and the usage analytics.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcPlatform, "lumivare.platform")
inline Q_LOGGING_CATEGORY(lcAnalytics, "lumivare.analytics")

} // namespace lumivare
