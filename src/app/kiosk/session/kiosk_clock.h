#pragma once

#include "base/clock.h"

#include <QString>

namespace lumivare {

// A duration as the kiosk and the booth show it: whole minutes, never wrapped into hours, ":",
// then the seconds of the minute, each with at least two digits ("05:09", "125:00"); a part of
// a second is dropped and a negative duration shows as "00:00".
QString kioskClock(Milliseconds duration);

} // namespace lumivare
