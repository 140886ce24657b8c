/*
 * Reads Canon event data with one shared walk over the records, to which the parsers pass a
 * visitor that picks out its own record types. The walk checks the record head, while the visitor
 * checks the payload it wants to read. Nothing is kept between calls, so a caller that needs older
 * values has to store them itself.
 */
#include "host/camera/event/camera_events.h"

#include "host/camera/event/canon_codes.h"
#include "host/camera/event/canon_olc_sizes.h"
#include "ptp/little_endian.h"

#include <algorithm>

namespace lumivare::host::CameraEvents {

namespace {

constexpr qint64 kHead = 8;

struct Record {
    qint64 offset = 0;
    qint64 size = 0;
    quint32 type = 0;
};

// Walks the records; each reads what it wants and answers false to end the walk. Offsets and
// sizes are 64-bit, so a size of 0xFFFFFFFF steps past the end instead of wrapping around.
// wholeRecords: a record that runs past the end of the data ends the walk before it is read.
template <typename Visit>
void walk(const QByteArray &data, bool wholeRecords, Visit visit)
{
    const qint64 length = data.size();
    for (qint64 offset = 0; length >= offset + kHead;) {
        const Record record{offset, qint64(ptp::le32(data, offset)), ptp::le32(data, offset + 4)};
        if (record.size < kHead)
            return;
        if (wholeRecords && length < offset + record.size)
            return;
        if (record.type == 0)
            return;
        // A visitor that returns early merely skips its record; the walk goes on with the next
        // one.
        visit(record);
        offset += record.size;
    }
}

// Measures against the end of the data, not against the record's own size, which callers test
// separately.
bool holds(const QByteArray &data, const Record &record, qint64 bytes)
{
    return qint64(data.size()) >= record.offset + bytes;
}

QString hexDigits(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

QList<quint32> canon(const QByteArray &data)
{
    QList<quint32> handles;
    walk(data, false, [&](const Record &record) {
        // 12 bytes are the head and the handle. A record that claims more than the data holds
        // still yields its handle if these 12 bytes came.
        if ((record.type == canon::ObjectAdded || record.type == canon::ObjectAddedEx) && record.size >= 12 &&
            holds(data, record, 12))
            handles.append(ptp::le32(data, record.offset + 8));
    });
    return handles;
}

QHash<quint32, quint32> canonProps(const QByteArray &data)
{
    QHash<quint32, quint32> props;
    walk(data, false, [&](const Record &record) {
        // The shortest record is 14 bytes: head 8, code 4 and a 16-bit value. From 16 bytes on the
        // value is read as 32 bits.
        if (record.type != canon::PropertyChanged || record.size < 14 || !holds(data, record, record.size))
            return;
        const quint32 code = ptp::le32(data, record.offset + 8);
        const qint64 at = record.offset + 12;
        props.insert(code, record.size >= 16 ? ptp::le32(data, at) : ptp::le16(data, at));
    });
    return props;
}

QHash<quint32, QList<quint32>> canonAllowed(const QByteArray &data)
{
    constexpr quint32 kEnumeration = 3;
    QHash<quint32, QList<quint32>> allowed;
    walk(data, false, [&](const Record &record) {
        if (record.type != canon::AllowedValues || record.size < 20 || !holds(data, record, record.size))
            return;
        if (ptp::le32(data, record.offset + 12) != kEnumeration)
            return;
        const quint32 code = ptp::le32(data, record.offset + 8);
        // The camera's count is capped by the room in the record: with a size of 28 and a count of
        // 5, (28 - 20) / 4 leaves 2 values. This also bounds the reserve below.
        const qint64 count = std::min(qint64(ptp::le32(data, record.offset + 16)), (record.size - 20) / 4);
        QList<quint32> values;
        values.reserve(count);
        for (qint64 i = 0; i < count; ++i)
            values.append(ptp::le32(data, record.offset + 20 + 4 * i));
        allowed.insert(code, values);
    });
    return allowed;
}

std::optional<quint32> canonStatus(const QByteArray &data)
{
    std::optional<quint32> status;
    walk(data, false, [&](const Record &record) {
        if (record.type == canon::CameraStatus && record.size >= 12 && holds(data, record, 12))
            status = ptp::le32(data, record.offset + 8);
    });
    return status;
}

CanonOLC canonOLC(const QByteArray &data, quint32 version)
{
    CanonOLC olc;
    if (version == 0)
        return olc;
    constexpr int kButton = 0;
    constexpr int kFocus = 8;
    // Versions above the last index use the last row.
    const auto &row = olcSizes[std::min<quint32>(version, kOlcVersions - 1)];
    walk(data, true, [&](const Record &record) {
        if (record.type != canon::OlcInfo || record.size < 14)
            return;
        // The mask tells which fields are present. They follow from byte 16 in ascending bit
        // order, and a clear bit takes up no bytes.
        const quint16 mask = ptp::le16(data, record.offset + 12);
        qint64 offset = 16;
        for (int bit = 0; bit < kOlcFields; ++bit) {
            if (record.size < offset)
                return;
            if (!(mask & (1u << bit)))
                continue;
            // A field cut short by the end of the record is clipped: with size 20, offset 16 and a
            // table width of 6, n is 4.
            const qint64 n = std::min(record.size - offset, qint64(row[bit]));
            if (bit == kButton && n >= 2)
                olc.buttons.append(ptp::le16(data, record.offset + offset));
            else if (bit == kFocus)
                olc.focusInfo.append(hexDigits(data.mid(record.offset + offset, n)));
            // Moves on by the full table width, even for a clipped field, so the size test above
            // then ends the record.
            offset += row[bit];
        }
    });
    return olc;
}

bool canonHasRecords(const QByteArray &data)
{
    return data.size() >= kHead && ptp::le32(data, 0) >= kHead && ptp::le32(data, 4) != 0;
}

} // namespace lumivare::host::CameraEvents
