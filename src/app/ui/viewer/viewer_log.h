/*
 * Declares the logging category that the photo viewer's warnings go to.
 */
#pragma once

#include <QLoggingCategory>

namespace lumivare::ui {

inline Q_LOGGING_CATEGORY(lcViewer, "lumivare.viewer")

} // namespace lumivare::ui
