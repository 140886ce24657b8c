/*
 * Both overloads share one helper and differ only in the padded width.
 */
#include "host/camera/ptp_codes.h"

namespace lumivare::host {

namespace {

QString hexDigits(quint32 value, int width)
{
    // Only the digits are upper-cased, so the prefix keeps its small x.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

} // namespace

QString hex(quint16 value)
{
    return hexDigits(value, 4);
}

QString hex(quint32 value)
{
    return hexDigits(value, 8);
}

} // namespace lumivare::host
