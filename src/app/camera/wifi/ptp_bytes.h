#pragma once
// Byte-level helpers of the Wi-Fi PTP transports: little-endian fields, the UTF-16 texts of the
// init packets and datasets, and the parsers of the two datasets the tether reads.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare::wifi {

// PTP codes used over Wi-Fi.
namespace op {
inline constexpr quint16 openSession = 0x1002;
inline constexpr quint16 getObjectHandles = 0x1007;
inline constexpr quint16 getObjectInfo = 0x1008;
inline constexpr quint16 getObject = 0x1009;
inline constexpr quint16 deleteObject = 0x100B;
} // namespace op
inline constexpr quint16 kResponseOk = 0x2001;
inline constexpr quint16 kSessionAlreadyOpen = 0x201E;
inline constexpr quint16 kFormatAssociation = 0x3001;

// The largest packet or data phase held in memory; a data phase written to a sink may be longer.
inline constexpr quint32 kMaxBufferedPacket = 64u * 1024u * 1024u;

// The name this program gives itself to the camera.
inline constexpr char kClientName[] = "Lumivare";

void appendU16(QByteArray &bytes, quint16 value);
void appendU32(QByteArray &bytes, quint32 value);
// The 4 little-endian bytes of a value.
QByteArray u32Bytes(quint32 value);
// The value at the offset; the caller makes sure the bytes reach that far.
quint16 readU16(const QByteArray &bytes, qsizetype offset);
quint32 readU32(const QByteArray &bytes, qsizetype offset);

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

    bool operator==(const ObjectInfo &) const = default;
};

// The handles of a GetObjectHandles answer: at most the count it states and only as many as its
// data holds; empty for any code but OK.
QList<quint32> parseObjectHandles(quint16 code, const QByteArray &data);
// A GetObjectInfo answer; none for any code but OK or a dataset too short to hold a file name.
std::optional<ObjectInfo> parseObjectInfo(quint32 handle, quint16 code, const QByteArray &data);

} // namespace lumivare::wifi
