#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lumivare::host {

// The answer of a native camera operation: none for success, else a user-facing text (English).
using ErrorText = std::optional<QString>;
using ErrorCompletion = std::function<void(ErrorText)>;
using LogFunction = std::function<void(const QString &)>;

} // namespace lumivare::host
