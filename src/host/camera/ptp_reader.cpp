/*
 * Decodes little-endian integers, counted arrays and counted UTF-16 strings from a byte buffer.
 * The reader's methods share one offset: a read that fits moves it past the value, while one that
 * doesn't jumps to the end and gives 0, so later reads come up empty too. Fields must be read in
 * their stored order. The free functions at the end take an offset and keep no state.
 */
#include "host/camera/ptp_reader.h"

namespace lumivare::host {

namespace {

// Subtracting the width from the size cannot overflow as offset + width could; the width test
// before it keeps the difference from going negative.
bool holds(const QByteArray &data, qint64 offset, qint64 width)
{
    return offset >= 0 && width <= qint64(data.size()) && offset <= qint64(data.size()) - width;
}

quint32 littleEndian(const QByteArray &data, qsizetype offset, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(data[offset + i]);
    return value;
}

template <typename T, typename Read>
QList<T> readArray(PTPReader &reader, qsizetype width, Read read)
{
    const qint64 count = reader.u32();
    const qint64 fits = std::max<qint64>(0, reader.remaining()) / width;
    // The count comes from the data, so the bytes left cap it before memory is reserved: a count
    // of 1000 with 7 bytes left and width 2 gives 3 values.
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
    if (!holds(data_, offset_, 1)) {
        offset_ = data_.size();
        return 0;
    }
    return quint8(data_[offset_++]);
}

quint16 PTPReader::u16()
{
    if (!holds(data_, offset_, 2)) {
        offset_ = data_.size();
        return 0;
    }
    const quint16 value = quint16(littleEndian(data_, offset_, 2));
    offset_ += 2;
    return value;
}

quint32 PTPReader::u32()
{
    if (!holds(data_, offset_, 4)) {
        offset_ = data_.size();
        return 0;
    }
    const quint32 value = littleEndian(data_, offset_, 4);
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
    // All counted units are consumed before the cut, so the next field starts in the right place.
    // Units past the end of the data read as 0, so a truncated string ends there.
    const qsizetype end = units.indexOf(u'\0');
    if (end >= 0)
        units.resize(end);

    QString text;
    text.reserve(units.size());
    for (qsizetype i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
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

quint32 le32(const QByteArray &data, qint64 offset)
{
    return holds(data, offset, 4) ? littleEndian(data, offset, 4) : 0;
}

quint16 le16(const QByteArray &data, qint64 offset)
{
    return holds(data, offset, 2) ? quint16(littleEndian(data, offset, 2)) : 0;
}

} // namespace lumivare::host
