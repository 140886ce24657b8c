#pragma once

#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace lumivare {

// A moment as the studio backend writes it: an ISO 8601 text (keeping the zone it states, local
// time when it states none), an integer count of milliseconds since 1970 (UTC), or an object
// with a numeric "_seconds" (else "seconds") since 1970, rounded to whole milliseconds (UTC).
// Anything else, a fractional millisecond count included, gives none.
std::optional<QDateTime> backendTime(const QJsonValue &value);

} // namespace lumivare
