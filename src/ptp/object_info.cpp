/*
 * Turns a camera's ObjectInfo dataset into an ObjectInfo: one PTPReader walks the fields in wire
 * order, and the two date strings go through parsePtpDate(). The name is stored as sent; cutting
 * it with lastNameSegment() is left to the caller.
 */
#include "ptp/object_info.h"

#include "ptp/ptp_reader.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace lumivare::ptp {

std::optional<ObjectInfo> parseObjectInfo(quint32 handle, const QByteArray &data)
{
    // The fixed fields read below take 52 bytes and the name's count one more, which makes 53.
    if (data.size() < MinimumObjectInfoSize)
        return std::nullopt;
    PTPReader reader(data);
    ObjectInfo info;
    info.handle = handle;
    info.storageID = reader.u32();
    info.format = reader.u16();
    // Unwanted fields are read too, because each read moves the reader on; leaving one out would
    // shift all that follow.
    reader.u16();             // ProtectionStatus
    info.size = reader.u32(); // ObjectCompressedSize
    reader.u16();             // ThumbFormat
    for (int i = 0; i < 6; ++i)
        reader.u32(); // ThumbCompressedSize .. ImageBitDepth
    info.parent = reader.u32();
    reader.u16(); // AssociationType
    reader.u32(); // AssociationDesc
    reader.u32(); // SequenceNumber
    info.name = reader.string();
    info.captureDate = parsePtpDate(reader.string());
    info.modificationDate = parsePtpDate(reader.string());
    return info;
}

QDateTime parsePtpDate(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})(?:\.\d)?(Z|[+-]\d{4})?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks digits, not ranges, so month 13 or hour 25 is turned away here.
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = match.captured(7);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    // "-0530" gives -(5 * 3600 + 30 * 60) = -19800 seconds.
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, QTimeZone(offset));
}

QString lastNameSegment(const QString &name)
{
    // lastIndexOf() gives -1 when nothing is found, so a name without separators is kept from 0.
    // "DCIM/" leaves an empty segment.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString segment = name.mid(cut + 1);
    if (segment == QLatin1String(".") || segment == QLatin1String(".."))
        return QString();
    return segment;
}

} // namespace lumivare::ptp
