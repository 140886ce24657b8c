/*
 * Builds PTP containers and takes answers apart. commandContainer() packs the parameters,
 * container() works out the length and containerHeader() writes the header, while parseAnswer()
 * splits what came back into code, parameters and data. It goes by the bytes present and does not
 * read the response's own length field.
 */
#include "ptp/ptp_container.h"

#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include <algorithm>

namespace lumivare::ptp {

namespace {

constexpr qint64 kMaxResponseParameters = 5;

} // namespace

QByteArray containerHeader(quint32 length, quint16 type, quint16 code, quint32 transactionID)
{
    QByteArray header;
    header.reserve(ContainerHeaderSize);
    appendLe32(header, length);
    appendLe16(header, type);
    appendLe16(header, code);
    appendLe32(header, transactionID);
    return header;
}

QByteArray container(quint16 type, quint16 code, quint32 transactionID, const QByteArray &payload)
{
    // The length includes the header: two parameters give 12 + 8 = 20.
    QByteArray bytes = containerHeader(quint32(ContainerHeaderSize + payload.size()), type, code, transactionID);
    bytes.append(payload);
    return bytes;
}

QByteArray commandContainer(quint16 opcode, const QList<quint32> &parameters, quint32 transactionID)
{
    QByteArray payload;
    payload.reserve(4 * parameters.size());
    for (quint32 parameter : parameters)
        appendLe32(payload, parameter);
    return container(CommandBlock, opcode, transactionID, payload);
}

quint16 containerOpcode(const QByteArray &container)
{
    return le16(container, 6);
}

PtpAnswer parseAnswer(QByteArray data, const QByteArray &response)
{
    PtpAnswer answer;
    const qint64 dataSize = data.size();
    if (dataSize >= ContainerHeaderSize && qint64(le32(data, 0)) == dataSize && le16(data, 4) == DataBlock)
        data.remove(0, ContainerHeaderSize);
    answer.data = std::move(data);

    const qint64 responseSize = response.size();
    // The code ends at byte 8, so it can be read even when the transaction id is cut off.
    if (responseSize >= 8)
        answer.code = le16(response, 6);
    if (responseSize >= 16) {
        // A 22-byte response gives (22 - 12) / 4 = 2 parameters; the two bytes left over are
        // ignored.
        const qint64 count = std::min((responseSize - ContainerHeaderSize) / 4, kMaxResponseParameters);
        for (qint64 i = 0; i < count; ++i)
            answer.parameters.append(le32(response, ContainerHeaderSize + 4 * i));
    }
    return answer;
}

} // namespace lumivare::ptp
