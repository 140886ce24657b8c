/*
 * Converts between integers and little-endian bytes, whatever the byte order of the machine. Both
 * readers ask holds() before they touch memory, and the writers go through appendLe(), which adds
 * as many bytes as the type is wide.
 */
#include "ptp/little_endian.h"

#include <QtEndian>

namespace lumivare::ptp {

namespace {

bool holds(const QByteArray &data, qint64 offset, qint64 width)
{
    // Subtracting the width from the size, once it is known to fit, avoids a sum that could
    // overflow. With 10 bytes and width 4, offset 6 passes and 7 fails.
    return offset >= 0 && width <= qint64(data.size()) && offset <= qint64(data.size()) - width;
}

template <typename T>
void appendLe(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

} // namespace

quint16 le16(const QByteArray &data, qint64 offset)
{
    return holds(data, offset, 2) ? qFromLittleEndian<quint16>(data.constData() + offset) : 0;
}

quint32 le32(const QByteArray &data, qint64 offset)
{
    return holds(data, offset, 4) ? qFromLittleEndian<quint32>(data.constData() + offset) : 0;
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    appendLe(bytes, value);
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    appendLe(bytes, value);
}

void appendLe64(QByteArray &bytes, quint64 value)
{
    appendLe(bytes, value);
}

QByteArray le16Bytes(quint16 value)
{
    QByteArray bytes;
    appendLe16(bytes, value);
    return bytes;
}

QByteArray le32Bytes(quint32 value)
{
    QByteArray bytes;
    appendLe32(bytes, value);
    return bytes;
}

} // namespace lumivare::ptp
