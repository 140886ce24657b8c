#pragma once

#include <QString>

namespace lumivare {

// Below, equal to or above 0 as version a is older than, the same as or newer than b. A build or
// pre-release suffix (from the first "+" or "-") is ignored; the rest is split at "."; a piece
// that is not a whole number counts as 0, a missing one as 0 (1.2 equals 1.2.0).
int compareVersions(const QString &a, const QString &b);

} // namespace lumivare
