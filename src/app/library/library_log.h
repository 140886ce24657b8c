#pragma once
// The logging category of the photo library and its sidecars.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcLibrary, "lumivare.library")

} // namespace lumivare
