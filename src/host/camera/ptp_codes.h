#pragma once

#include <QString>
#include <QtGlobal>

namespace lumivare::host {

// The standard PTP codes used by every tether. Vendor codes live with the tethers that use them.
namespace ptp {

inline constexpr quint16 GetDeviceInfo = 0x1001;
inline constexpr quint16 GetObjectHandles = 0x1007;
inline constexpr quint16 GetObjectInfo = 0x1008;
inline constexpr quint16 GetObject = 0x1009;
inline constexpr quint16 DeleteObject = 0x100B;
inline constexpr quint16 InitiateCapture = 0x100E;
inline constexpr quint16 GetDevicePropValue = 0x1015;
inline constexpr quint16 SetDevicePropValue = 0x1016;
inline constexpr quint16 InitiateOpenCapture = 0x101C;

inline constexpr quint16 CommandBlock = 1;
inline constexpr quint16 DataBlock = 2;
inline constexpr quint16 ResponseBlock = 3;

// 0x2001 is the only success; every other response code is a failure unless a caller says so.
inline constexpr quint16 ResponseOK = 0x2001;
inline constexpr quint16 ResponseOperationNotSupported = 0x2005;
inline constexpr quint16 ResponseDeviceBusy = 0x2019;

inline constexpr quint16 FormatAssociation = 0x3001;

} // namespace ptp

// The width in bytes of one value of a PTP integer data type: 0x0001 and 0x0002 (8-bit) to
// 0x0009 and 0x000A (128-bit); 0 for any other type.
int integerWidth(quint16 dataType);

// The text form of a code or handle in log lines: "0x" and upper-case hexadecimal digits,
// 4 for a 16-bit value ("0x1009"), 8 for a 32-bit one ("0x00010002").
QString hex(quint16 value);
QString hex(quint32 value);

} // namespace lumivare::host
