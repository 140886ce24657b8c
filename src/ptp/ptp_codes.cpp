/*
 * Gives the byte width of PTP integer types and the text form of codes; the two hex() overloads
 * differ just in the digit count they hand to hexDigits().
 */
#include "ptp/ptp_codes.h"

namespace lumivare::ptp {

namespace {

QString hexDigits(quint32 value, int width)
{
    // Only the digits are upper-cased, so the prefix keeps its small x.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

} // namespace

int integerWidth(quint16 dataType)
{
    switch (dataType) {
    case 0x0001:
    case 0x0002:
        return 1;
    case 0x0003:
    case 0x0004:
        return 2;
    case 0x0005:
    case 0x0006:
        return 4;
    case 0x0007:
    case 0x0008:
        return 8;
    case 0x0009:
    case 0x000A:
        return 16;
    default:
        return 0;
    }
}

QString hex(quint16 value)
{
    return hexDigits(value, 4);
}

QString hex(quint32 value)
{
    return hexDigits(value, 8);
}

} // namespace lumivare::ptp
