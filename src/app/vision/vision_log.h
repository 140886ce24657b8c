#pragma once
// The logging category of the AI model files.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcModels, "lumivare.models")

} // namespace lumivare
