/*
 * Walks a byte array with one offset that moves forward and stops at the end. The integer reads
 * check remaining() first, and arrays and strings are built on them, so they keep to the same
 * limit. A read that comes up short moves the offset to the end, so later reads give 0 too.
 */
#include "ptp/ptp_reader.h"

#include "ptp/little_endian.h"

#include <algorithm>

namespace lumivare::ptp {

namespace {

template <typename T, typename Read>
QList<T> readArray(PTPReader &reader, qsizetype width, Read read)
{
    const qint64 count = reader.u32();
    // With 10 bytes left and width 4, a count of 1000 is cut to 2. This comes before reserve(), so
    // a false count cannot claim a huge block of memory.
    const qint64 fits = std::max<qint64>(0, reader.remaining()) / width;
    const qint64 n = std::min(count, fits);
    QList<T> values;
    values.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        values.append(read());
    return values;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

quint8 PTPReader::u8()
{
    if (remaining() < 1) {
        offset_ = data_.size();
        return 0;
    }
    return quint8(data_[offset_++]);
}

quint16 PTPReader::u16()
{
    if (remaining() < 2) {
        offset_ = data_.size();
        return 0;
    }
    const quint16 value = le16(data_, offset_);
    offset_ += 2;
    return value;
}

quint32 PTPReader::u32()
{
    if (remaining() < 4) {
        offset_ = data_.size();
        return 0;
    }
    const quint32 value = le32(data_, offset_);
    offset_ += 4;
    return value;
}

QList<quint16> PTPReader::u16Array()
{
    return readArray<quint16>(*this, 2, [this] { return u16(); });
}

QList<quint32> PTPReader::u32Array()
{
    return readArray<quint32>(*this, 4, [this] { return u32(); });
}

QString PTPReader::string()
{
    if (remaining() <= 0)
        return QString();
    const int count = u8();
    QList<char16_t> units;
    units.reserve(count);
    for (int i = 0; i < count; ++i)
        units.append(u16());
    // The cut comes after all counted units are read, so the next field starts in the right place
    // even when a 0 stands early in the string.
    const qsizetype end = units.indexOf(u'\0');
    if (end >= 0)
        units.resize(end);

    QString text;
    text.reserve(units.size());
    for (qsizetype i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // D83D DE00 is kept as a pair and both units are used up. In D83D 0041 the first becomes
        // U+FFFD, and 0041 is then read on its own.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            text.append(QChar(unit));
            text.append(QChar(units[++i]));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            text.append(QChar(QChar::ReplacementCharacter));
        } else {
            text.append(QChar(unit));
        }
    }
    return text;
}

} // namespace lumivare::ptp
