#pragma once
// Little-endian fields of PTP data: the readers never read outside the bytes they are given.

#include <QByteArray>
#include <QtGlobal>

namespace lumivare::ptp {

// The value of the bytes at offset, or 0 when the data does not hold them (a negative offset
// included): offsets read from a camera can point anywhere.
quint16 le16(const QByteArray &data, qint64 offset);
quint32 le32(const QByteArray &data, qint64 offset);

void appendLe16(QByteArray &bytes, quint16 value);
void appendLe32(QByteArray &bytes, quint32 value);
void appendLe64(QByteArray &bytes, quint64 value);

// The 2 or 4 bytes of a value.
QByteArray le16Bytes(quint16 value);
QByteArray le32Bytes(quint32 value);

} // namespace lumivare::ptp
