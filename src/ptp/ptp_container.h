#pragma once
// The USB framing of PTP (also Fujifilm's Wi-Fi framing): a 12-byte header of length, type,
// code and transaction id, all little-endian, then parameters or data.

#include <QByteArray>
#include <QList>

namespace lumivare::ptp {

inline constexpr qint64 ContainerHeaderSize = 12;

// The 12 header bytes with the length as given (a data phase may say more than one transfer holds).
QByteArray containerHeader(quint32 length, quint16 type, quint16 code, quint32 transactionID);
// A whole container: the header, its length counting the payload, and the payload.
QByteArray container(quint16 type, quint16 code, quint32 transactionID, const QByteArray &payload = {});

// A command container: length (12 + 4 per parameter), type 1, the opcode, the transaction id
// and the parameters.
QByteArray commandContainer(quint16 opcode, const QList<quint32> &parameters, quint32 transactionID);

// The opcode of a command container (bytes 6 and 7), or 0 when it is too short.
quint16 containerOpcode(const QByteArray &container);

// What a camera answered to one command.
struct PtpAnswer {
    quint16 code = 0;          // 0 when the response holds no code
    QList<quint32> parameters; // at most 5
    QByteArray data;           // the data phase, its container header removed when it had one
};

// Reads the response container and the data phase as they came from the device. The data's
// header is dropped only when it is a data block whose length field equals the data's length;
// otherwise the data is kept whole.
PtpAnswer parseAnswer(QByteArray data, const QByteArray &response);

} // namespace lumivare::ptp
