#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare::host {

// The data of Fujifilm's change-list property (0xD212): a 16-bit count, then that many 6-byte
// entries, each a 16-bit property code and its new 32-bit value, all little-endian.
struct FujiChangeList {
    struct Entry {
        quint16 property = 0;
        quint32 value = 0;
    };

    quint16 count = 0;    // what the camera says, also when fewer entries fit in the data
    QList<Entry> entries; // the entries that fit

    // None when the data is too short to hold the count.
    static std::optional<FujiChangeList> parse(const QByteArray &data);

    // "0xD20E=0x00000001 0x5001=0x00000040": the entries for the log.
    QString text() const;
};

} // namespace lumivare::host
