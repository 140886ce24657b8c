#pragma once

#include <QLoggingCategory>

namespace lumivare {

// "[booth screen] " lines.
inline Q_LOGGING_CATEGORY(lcBoothScreen, "lumivare.booth_screen")

} // namespace lumivare
