/*
 * Builds command containers and takes answers apart. Both directions share a 12-byte little-endian
 * header: total length at 0, block type at 4, code at 6, transaction at 8, then 32-bit parameters.
 */
#include "host/camera/ptp_container.h"

#include "host/camera/ptp_codes.h"
#include "host/camera/ptp_reader.h"

#include <QtEndian>

namespace lumivare::host {

namespace {

constexpr qint64 kHeaderSize = 12;
constexpr qint64 kMaxResponseParameters = 5;

} // namespace

void appendLe16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

QByteArray commandContainer(quint16 opcode, const QList<quint32> &parameters, quint32 transactionID)
{
    QByteArray container;
    container.reserve(kHeaderSize + 4 * parameters.size());
    // The length counts the header too: two parameters give 20.
    appendLe32(container, quint32(kHeaderSize + 4 * parameters.size()));
    appendLe16(container, ptp::CommandBlock);
    appendLe16(container, opcode);
    appendLe32(container, transactionID);
    for (quint32 parameter : parameters)
        appendLe32(container, parameter);
    return container;
}

quint16 containerOpcode(const QByteArray &container)
{
    return le16(container, 6);
}

PtpAnswer parseAnswer(QByteArray data, const QByteArray &response)
{
    PtpAnswer answer;
    const qint64 dataSize = data.size();
    // The header is removed only when length and type both match; other data is passed on whole,
    // since it may have arrived without one.
    if (dataSize >= kHeaderSize && qint64(le32(data, 0)) == dataSize && le16(data, 4) == ptp::DataBlock)
        data.remove(0, kHeaderSize);
    answer.data = std::move(data);

    const qint64 responseSize = response.size();
    // A response too short for a code leaves the answer's initial value.
    if (responseSize >= 8)
        answer.code = le16(response, 6);
    if (responseSize >= 16) {
        // Trailing bytes short of a full parameter are ignored: 18 bytes give one parameter, and
        // 40 bytes give five, not seven.
        const qint64 count = std::min((responseSize - kHeaderSize) / 4, kMaxResponseParameters);
        for (qint64 i = 0; i < count; ++i)
            answer.parameters.append(le32(response, kHeaderSize + 4 * i));
    }
    return answer;
}

} // namespace lumivare::host
