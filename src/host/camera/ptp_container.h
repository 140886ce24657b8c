#pragma once

#include <QByteArray>
#include <QList>

namespace lumivare::host {

// A PTP command container: length (12 + 4 per parameter), type 1, the opcode, the transaction
// id and the parameters, all little-endian.
// Little-endian field writers of PTP data.
void appendLe16(QByteArray &bytes, quint16 value);
void appendLe32(QByteArray &bytes, quint32 value);

QByteArray commandContainer(quint16 opcode, const QList<quint32> &parameters, quint32 transactionID);

// The opcode of a command container (bytes 6 and 7), or 0 when it is too short.
quint16 containerOpcode(const QByteArray &container);

// What a camera answered to one command.
struct PtpAnswer {
    quint16 code = 0;              // 0 when the response holds no code
    QList<quint32> parameters;     // at most 5
    QByteArray data;               // the data phase, its container header removed when it had one
};

// Reads the response container and the data phase as they came from the device. The data's
// header is dropped only when it is a data block whose length field equals the data's length;
// otherwise the data is kept whole.
PtpAnswer parseAnswer(QByteArray data, const QByteArray &response);

} // namespace lumivare::host
