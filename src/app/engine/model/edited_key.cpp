#include "engine/model/edited_key.h"

#include <QFileInfo>

#include <cstdint>

namespace lumivare {

namespace {

std::uint32_t fnv1a32(const QByteArray &bytes)
{
    std::uint32_t hash = 0x811C9DC5u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

QString editedKey(const QString &photoPath, const QByteArray &adjustmentsJsonText)
{
    return QStringLiteral("e:") + QFileInfo(photoPath).fileName() + QLatin1Char('|')
           + QString::number(fnv1a32(adjustmentsJsonText), 16);
}

} // namespace lumivare
