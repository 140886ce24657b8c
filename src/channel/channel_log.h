#pragma once
// The logging category of the channels (both deliverables).

#include <QLoggingCategory>

namespace lumivare::channel {

inline Q_LOGGING_CATEGORY(lcChannel, "lumivare.channel")

} // namespace lumivare::channel
