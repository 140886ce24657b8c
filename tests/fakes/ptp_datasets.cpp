#include "fakes/ptp_datasets.h"

#include "ptp/little_endian.h"

namespace lumivare::testing {

namespace {

constexpr qsizetype kLongestString = 254;
constexpr quint16 kGenericFolder = 1;

} // namespace

PtpDataset &PtpDataset::u16(quint16 value)
{
    ptp::appendLe16(bytes, value);
    return *this;
}

PtpDataset &PtpDataset::u32(quint32 value)
{
    ptp::appendLe32(bytes, value);
    return *this;
}

PtpDataset &PtpDataset::u64(quint64 value)
{
    ptp::appendLe64(bytes, value);
    return *this;
}

PtpDataset &PtpDataset::u16Array(const QList<quint16> &values)
{
    u32(quint32(values.size()));
    for (quint16 value : values)
        u16(value);
    return *this;
}

PtpDataset &PtpDataset::u32Array(const QList<quint32> &values)
{
    u32(quint32(values.size()));
    for (quint32 value : values)
        u32(value);
    return *this;
}

PtpDataset &PtpDataset::string(const QString &text)
{
    if (text.isEmpty()) {
        bytes.append('\0');
        return *this;
    }
    const QString cut = text.left(kLongestString);
    bytes.append(char(cut.size() + 1));
    for (QChar unit : cut)
        u16(unit.unicode());
    u16(0);
    return *this;
}

QByteArray objectInfoDataset(const ObjectInfoFields &fields)
{
    const bool folder = fields.format == ptp::FormatAssociation;
    PtpDataset set;
    set.u32(fields.storageID)
        .u16(fields.format)
        .u16(0) // protection
        .u32(fields.size)
        .u16(0) // thumbnail format
        .u32(0) // thumbnail size
        .u32(0) // thumbnail width
        .u32(0) // thumbnail height
        .u32(fields.imageWidth)
        .u32(fields.imageHeight)
        .u32(fields.bitDepth)
        .u32(fields.parent)
        .u16(folder ? kGenericFolder : 0)
        .u32(0) // association description
        .u32(0) // sequence number
        .string(fields.name)
        .string(fields.captureDate)
        .string(fields.modificationDate)
        .string(QString()); // keywords
    return set.bytes;
}

} // namespace lumivare::testing
