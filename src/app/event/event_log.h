#pragma once
// The logging category of the event booth; its lines start with "[event] ".

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcEvent, "lumivare.event")

} // namespace lumivare
