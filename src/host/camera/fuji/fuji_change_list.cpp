/*
 * Turns the raw change-list bytes into a count with its entries, and those into one line of log
 * text.
 */
#include "host/camera/fuji/fuji_change_list.h"

#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include <QStringList>

namespace lumivare::host {

std::optional<FujiChangeList> FujiChangeList::parse(const QByteArray &data)
{
    if (data.size() < 2)
        return std::nullopt;
    FujiChangeList list;
    // Example: count 3 in 14 bytes leaves room for two entries (2 + 2 x 6), so count stays 3 and
    // entries holds 2.
    list.count = ptp::le16(data, 0);
    // Entries are counted against the bytes present, never against the camera's count alone.
    for (qint64 i = 0, offset = 2; i < list.count && offset + 6 <= data.size(); ++i, offset += 6)
        list.entries.append({ptp::le16(data, offset), ptp::le32(data, offset + 2)});
    return list;
}

QString FujiChangeList::text() const
{
    QStringList parts;
    for (const Entry &entry : entries)
        parts << ptp::hex(entry.property) + QLatin1Char('=') + ptp::hex(entry.value);
    return parts.join(QLatin1Char(' '));
}

} // namespace lumivare::host
