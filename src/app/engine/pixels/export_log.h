#pragma once
// The logging category of exports, from the engine's finish to the export service.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcExport, "lumivare.export")

} // namespace lumivare
