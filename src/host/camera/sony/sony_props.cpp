/*
 * Looks up property values in the camera's property dataset, whose entries vary in length, so each
 * one before the wanted property has to be walked field by field. find does this walk with a
 * Reader and the skip functions, and gives up at the first field it can't measure or that runs
 * past the end. objectsInMemory uses find first and falls back on scan, which searches the raw
 * bytes without following the structure.
 */
#include "host/camera/sony/sony_props.h"

#include "host/camera/sony/sony_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host::SonyProps {

namespace {

constexpr quint16 StringType = 0xFFFF;
constexpr quint16 ArrayBit = 0x4000;

// Widths other than 1, 2 and 4 give nothing. Smaller values are widened with zeros, so a signed
// type comes back as its raw bits.
std::optional<quint32> currentValue(quint16 type, Reader &reader)
{
    switch (ptp::integerWidth(type)) {
    case 1:
        if (auto v = reader.u8())
            return *v;
        return std::nullopt;
    case 2:
        if (auto v = reader.u16())
            return *v;
        return std::nullopt;
    case 4:
        return reader.u32();
    default:
        return std::nullopt;
    }
}

// Flag 1 is followed by three values of the property's type, flag 2 by a 16-bit count and that
// many values; with other flags nothing more is skipped.
bool skipForm(quint16 type, Reader &reader)
{
    const std::optional<quint8> flag = reader.u8();
    if (!flag)
        return false;
    if (*flag == 1)
        return skipValue(type, reader) && skipValue(type, reader) && skipValue(type, reader);
    if (*flag == 2) {
        const std::optional<quint16> count = reader.u16();
        if (!count)
            return false;
        for (int i = 0; i < *count; ++i) {
            if (!skipValue(type, reader))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<quint8> Reader::u8()
{
    if (!fits(1))
        return std::nullopt;
    return quint8(data_[offset_++]);
}

std::optional<quint16> Reader::u16()
{
    if (!fits(2))
        return std::nullopt;
    const quint16 value = ptp::le16(data_, offset_);
    offset_ += 2;
    return value;
}

std::optional<quint32> Reader::u32()
{
    if (!fits(4))
        return std::nullopt;
    const quint32 value = ptp::le32(data_, offset_);
    offset_ += 4;
    return value;
}

// A skip that does not fit leaves the offset where it was.
bool Reader::skip(qint64 bytes)
{
    if (!fits(bytes))
        return false;
    offset_ += bytes;
    return true;
}

bool skipValue(quint16 type, Reader &reader)
{
    if (const qint64 width = ptp::integerWidth(type))
        return reader.skip(width);
    // Must come before the array test, because 0xFFFF has the array bit set too. A count byte of 3
    // is followed by 6 bytes.
    if (type == StringType) {
        const std::optional<quint8> units = reader.u8();
        return units && reader.skip(qint64(*units) * 2);
    }
    if (type & ArrayBit) {
        // The low bits name the element type: 0x4004 gives 4, a 16-bit integer, so each element
        // takes 2 bytes.
        const qint64 width = ptp::integerWidth(type & 0x0FFF);
        if (width == 0)
            return false;
        const std::optional<quint32> count = reader.u32();
        return count && reader.skip(qint64(*count) * width); // at most 2^36: no overflow in 64 bits
    }
    return false;
}

std::optional<Property> find(quint16 code, const QByteArray &data)
{
    Reader reader(data);
    const std::optional<quint32> count = reader.u32();
    if (!count || *count == 0 || !reader.skip(4))
        return std::nullopt;
    for (quint32 walked = 0; walked < *count; ++walked) {
        // Covers the two codes and two flag bytes, so the dereferences below cannot hit an empty
        // optional.
        if (reader.remaining() < 6)
            return std::nullopt;
        const quint16 property = *reader.u16();
        const quint16 type = *reader.u16();
        reader.skip(2);               // the get/set flag and the second flag byte
        if (!skipValue(type, reader)) // the default value
            return std::nullopt;
        if (property == code) {
            const std::optional<quint32> value = currentValue(type, reader);
            if (!value)
                return std::nullopt;
            return Property{type, *value};
        }
        if (!skipValue(type, reader) || !skipForm(type, reader))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<quint16> scan(quint16 code, const QByteArray &data)
{
    const qint64 size = data.size();
    if (size < 10)
        return std::nullopt;
    // Matches the code followed by type 4 at any byte position. With 2-byte values the current one
    // stands at 8: code 2, type 2, flags 2, default 2.
    for (qint64 i = 0; i <= size - 10; ++i) {
        if (ptp::le16(data, i) == code && ptp::le16(data, i + 2) == 0x0004)
            return ptp::le16(data, i + 8);
    }
    return std::nullopt;
}

std::optional<int> objectsInMemory(const QByteArray &data)
{
    std::optional<quint32> counter;
    if (const std::optional<Property> found = find(sony::PropShotCounter, data); found && found->type == 0x0004)
        counter = found->value;
    else if (const std::optional<quint16> raw = scan(sony::PropShotCounter, data))
        counter = *raw;
    if (!counter)
        return std::nullopt;
    // 0x8002 gives 2 shots; 0x8000 itself, or a value below it, gives 0. No counter at all gives
    // an empty result instead.
    return *counter > sony::ShotCounterValid ? int(*counter - sony::ShotCounterValid) : 0;
}

} // namespace lumivare::host::SonyProps
