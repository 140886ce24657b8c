#include "host/platform/machine_id.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QUuid>

namespace lumivare::host {

namespace {

// This program's own id, the message of the derivation. Never change it: every kiosk's
// identifier would change with it.
constexpr char kAppId[] = "\x95\x7b\x5c\xc5\xd8\x34\x43\x2e\xa2\xdf\x9b\x8c\xd4\x38\x04\x66";

std::optional<QByteArray> firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(256);
    return text.split('\n').value(0).trimmed();
}

// machine-id(5): 32 lower-case hexadecimal digits; "uninitialized" while the system's first
// boot has not finished.
std::optional<QByteArray> machineIdBytes(const QString &path)
{
    const auto line = firstLine(path);
    if (!line || line->size() != 32)
        return std::nullopt;
    for (char c : *line)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(*line);
    if (bytes.count('\0') == bytes.size())
        return std::nullopt;
    return bytes;
}

// Firmware without a real UUID leaves it all zeros or all ones.
std::optional<QByteArray> productUuidBytes(const QString &path)
{
    const auto line = firstLine(path);
    if (!line)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(QLatin1String(*line));
    if (uuid.isNull())
        return std::nullopt;
    const QByteArray bytes = uuid.toRfc4122();
    if (bytes.count('\xff') == bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace

QString appSpecificId(const QByteArray &rawId)
{
    QByteArray id =
        QMessageAuthenticationCode::hash(QByteArray(kAppId, 16), rawId, QCryptographicHash::Sha256).left(16);
    id[6] = static_cast<char>((id[6] & 0x0F) | 0x40); // version 4
    id[8] = static_cast<char>((id[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(id).toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QString> readMachineId(const MachineIdSources &sources)
{
    if (const auto bytes = machineIdBytes(sources.machineIdFile))
        return appSpecificId(*bytes);
    if (const auto bytes = productUuidBytes(sources.productUuidFile))
        return appSpecificId(*bytes);
    return std::nullopt;
}

} // namespace lumivare::host
