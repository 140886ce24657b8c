// The "LQFY" sidecar. Its size comes from an untrusted header, so the cell counts are checked
// against 2..256 before anything is sized from them, and the expected length is 64-bit.
#include "engine/liquify/liquify_field.h"

#include "base/atomic_write.h"
#include "base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace lumivare {

namespace {

constexpr char kMagic[4] = {'L', 'Q', 'F', 'Y'};

struct Header {
    qint64 width = 0;
    qint64 height = 0;
    qint64 fileBytes = 0; // the length the header asks for
};

// The header of the bytes, or none when they are not a usable sidecar header.
std::optional<Header> readHeader(const QByteArray &bytes)
{
    if (bytes.size() < LiquifyField::kHeaderBytes || std::memcmp(bytes.constData(), kMagic, 4) != 0)
        return std::nullopt;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    Header header;
    header.width = qFromBigEndian<quint32>(data + 4);
    header.height = qFromBigEndian<quint32>(data + 8);
    if (header.width < LiquifyField::kMinCells || header.width > LiquifyField::kMaxCells ||
        header.height < LiquifyField::kMinCells || header.height > LiquifyField::kMaxCells)
        return std::nullopt;
    header.fileBytes = LiquifyField::kHeaderBytes + 12 * header.width * header.height;
    return header;
}

void readPlane(const char *from, std::span<float> plane)
{
    for (float &value : plane) {
        const quint32 bits = qFromLittleEndian<quint32>(from);
        std::memcpy(&value, &bits, sizeof value);
        from += sizeof value;
    }
}

char *writePlane(std::span<const float> plane, char *to)
{
    for (float value : plane) {
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian<quint32>(bits, to);
        to += sizeof bits;
    }
    return to;
}

} // namespace

QByteArray LiquifyField::encode() const
{
    const auto cells = static_cast<qsizetype>(dx_.size());
    QByteArray bytes(kHeaderBytes + 12 * cells, Qt::Uninitialized);
    char *to = bytes.data();
    std::memcpy(to, kMagic, 4);
    qToBigEndian<quint32>(static_cast<quint32>(width_), to + 4);
    qToBigEndian<quint32>(static_cast<quint32>(height_), to + 8);
    to = writePlane(dx_, to + kHeaderBytes);
    to = writePlane(dy_, to);
    writePlane(frozen_, to);
    return bytes;
}

std::optional<LiquifyField> LiquifyField::decode(const QByteArray &bytes)
{
    const std::optional<Header> header = readHeader(bytes);
    if (!header || bytes.size() < header->fileBytes)
        return std::nullopt;
    LiquifyField field(static_cast<int>(header->width), static_cast<int>(header->height));
    const qsizetype planeBytes = 4 * static_cast<qsizetype>(field.dx_.size());
    const char *from = bytes.constData() + kHeaderBytes;
    readPlane(from, field.dx_);
    readPlane(from + planeBytes, field.dy_);
    readPlane(from + 2 * planeBytes, field.frozen_);
    return field;
}

std::optional<LiquifyField> LiquifyField::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kHeaderBytes);
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return std::nullopt;
    // Only what the header asks for is read, so a huge file costs no more than a full field.
    bytes += file.read(header->fileBytes - kHeaderBytes);
    return decode(bytes);
}

void LiquifyField::save(const QString &path) const
{
    const QString folder = QFileInfo(path).path();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Could not create the folder for the edit files"));
    const QByteArray bytes = encode();
    if (writeFileAtomically(path, bytes))
        throw FileSystemError(QStringLiteral("Could not save the liquify edit"));
}

} // namespace lumivare
