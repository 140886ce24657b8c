/*
 * Cuts milliseconds down to whole seconds, then splits them by 60: 309,900 ms gives 309 s,
 * "05:09".
 */
#include "kiosk/session/kiosk_clock.h"

namespace lumivare {

QString kioskClock(Milliseconds duration)
{
    const qint64 seconds = qMax<qint64>(0, duration.count() / 1000);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace lumivare
