#pragma once
// Byte-level helpers of the Wi-Fi PTP transports: the UTF-16 texts of the init packets, log
// forms, and what the tether reads of the two datasets it asks for. Codes, little-endian fields
// and the ObjectInfo dataset itself are the PTP core's (src/ptp).

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare::wifi {

// The largest packet or data phase held in memory; a data phase written to a sink may be longer.
inline constexpr quint32 kMaxBufferedPacket = 64u * 1024u * 1024u;

// The name this program gives itself to the camera.
inline constexpr char kClientName[] = "Lumivare";

// The client name as UTF-16LE code units followed by one zero unit (18 bytes).
QByteArray utf16z();
// The UTF-16LE text at the offset, up to a zero unit or the end; none when empty.
std::optional<QString> readUtf16z(const QByteArray &bytes, qsizetype offset);
// The first 48 bytes as lower-case hexadecimal pairs separated by blanks, " …" when longer.
QString hexPreview(const QByteArray &bytes);
// "0x" and the value in lower-case hexadecimal, without padding.
QString hexCode(quint32 value);

// What the tether needs of a camera object.
struct ObjectInfo {
    QString fileName; // the last path segment of the camera's name, never empty
    quint32 size = 0;
    bool folder = false;
    QDateTime captureDate; // invalid when the camera gives none

    bool operator==(const ObjectInfo &) const = default;
};

// The handles of a GetObjectHandles answer: at most the count it states and only as many as its
// data holds; empty for any code but OK.
QList<quint32> parseObjectHandles(quint16 code, const QByteArray &data);
// A GetObjectInfo answer; none for any code but OK or a dataset too short to hold a file name.
// A name without a usable last segment becomes "FUJI_" and the handle's 8 hexadecimal digits.
std::optional<ObjectInfo> parseObjectInfo(quint32 handle, quint16 code, const QByteArray &data);

} // namespace lumivare::wifi
