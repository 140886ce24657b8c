/*
 * Converts between the byte arrays of the Wi-Fi transports and Qt values. The two dataset parsers
 * look at the response code first, so the data of a failed operation is never interpreted.
 */
#include "camera/wifi/ptp_bytes.h"

#include "ptp/little_endian.h"
#include "ptp/object_info.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_reader.h"

namespace lumivare::wifi {

QByteArray utf16z()
{
    QByteArray bytes;
    for (const char c : QByteArrayView(kClientName))
        ptp::appendLe16(bytes, static_cast<quint16>(c));
    ptp::appendLe16(bytes, 0);
    return bytes;
}

std::optional<QString> readUtf16z(const QByteArray &bytes, qsizetype offset)
{
    QString text;
    // Only whole units are read: an odd last byte is ignored, and an offset past the end yields no
    // text.
    for (qsizetype at = offset; at >= 0 && at + 2 <= bytes.size(); at += 2) {
        const quint16 unit = ptp::le16(bytes, at);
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
    // 48 bytes are cut before the conversion, so a large packet is never turned into text as a
    // whole.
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
    if (code != ptp::ResponseOK)
        return {};
    return ptp::PTPReader(data).u32Array();
}

std::optional<ObjectInfo> parseObjectInfo(quint32 handle, quint16 code, const QByteArray &data)
{
    if (code != ptp::ResponseOK)
        return std::nullopt;
    const std::optional<ptp::ObjectInfo> parsed = ptp::parseObjectInfo(handle, data);
    if (!parsed)
        return std::nullopt;
    // Only the last segment: a name from the camera never reaches outside the folder.
    QString fileName = ptp::lastNameSegment(parsed->name);
    // Handle 0x1A gives "FUJI_0000001a.JPG"; the digits keep names made for different handles
    // apart.
    if (fileName.isEmpty())
        fileName = QStringLiteral("FUJI_%1.JPG").arg(handle, 8, 16, QLatin1Char('0'));
    return ObjectInfo{fileName, quint32(parsed->size), parsed->isFolder(), parsed->captureDate};
}

} // namespace lumivare::wifi
