#pragma once

#include <QString>

namespace lumivare {

// An amount of Vietnamese đồng as the kiosk screens show it: groups of three digits separated
// by ".", then a blank and the đồng sign ("-1.234.567 ₫").
QString formatVnd(qint64 amount);

} // namespace lumivare
