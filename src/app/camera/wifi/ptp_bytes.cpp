#include "camera/wifi/ptp_bytes.h"

#include <QtEndian>

#include <algorithm>

namespace lumivare::wifi {

void appendU16(QByteArray &bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void appendU32(QByteArray &bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

QByteArray u32Bytes(quint32 value)
{
    QByteArray bytes;
    appendU32(bytes, value);
    return bytes;
}

quint16 readU16(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 readU32(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QByteArray utf16z()
{
    QByteArray bytes;
    for (const char c : QByteArrayView(kClientName))
        appendU16(bytes, static_cast<quint16>(c));
    appendU16(bytes, 0);
    return bytes;
}

std::optional<QString> readUtf16z(const QByteArray &bytes, qsizetype offset)
{
    QString text;
    for (qsizetype at = offset; at >= 0 && at + 2 <= bytes.size(); at += 2) {
        const quint16 unit = readU16(bytes, at);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString hexPreview(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes.left(48).toHex(' '));
    if (bytes.size() > 48)
        text += QStringLiteral(" …");
    return text;
}

QString hexCode(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

QList<quint32> parseObjectHandles(quint16 code, const QByteArray &data)
{
    QList<quint32> handles;
    if (code != kResponseOk || data.size() < 4)
        return handles;
    const quint32 count = readU32(data, 0);
    for (qint64 i = 0; i < count && 8 + 4 * i <= data.size(); ++i)
        handles.append(readU32(data, 4 + 4 * i));
    return handles;
}

std::optional<ObjectInfo> parseObjectInfo(quint32 handle, quint16 code, const QByteArray &data)
{
    if (code != kResponseOk || data.size() < 53)
        return std::nullopt;
    ObjectInfo info;
    info.folder = readU16(data, 4) == kFormatAssociation;
    info.size = readU32(data, 8);
    const QString fallback = QStringLiteral("FUJI_%1.JPG").arg(handle, 8, 16, QLatin1Char('0'));
    const QString name = readUtf16z(data, 53).value_or(fallback);
    // Only the last segment: a name from the camera never reaches outside the folder.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString segment = name.mid(cut + 1);
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
        segment = fallback;
    info.fileName = segment;
    return info;
}

} // namespace lumivare::wifi
