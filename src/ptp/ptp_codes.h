#pragma once
// The standard PTP codes (ISO 15740) that the USB tethers, the Wi-Fi tether and the simulated
// cameras share. Vendor codes live with the tethers that use them.

#include <QString>
#include <QtGlobal>

namespace lumivare::ptp {

// Operations.
inline constexpr quint16 GetDeviceInfo = 0x1001;
inline constexpr quint16 OpenSession = 0x1002;
inline constexpr quint16 CloseSession = 0x1003;
inline constexpr quint16 GetStorageIDs = 0x1004;
inline constexpr quint16 GetStorageInfo = 0x1005;
inline constexpr quint16 GetNumObjects = 0x1006;
inline constexpr quint16 GetObjectHandles = 0x1007;
inline constexpr quint16 GetObjectInfo = 0x1008;
inline constexpr quint16 GetObject = 0x1009;
inline constexpr quint16 DeleteObject = 0x100B;
inline constexpr quint16 SendObjectInfo = 0x100C;
inline constexpr quint16 SendObject = 0x100D;
inline constexpr quint16 InitiateCapture = 0x100E;
inline constexpr quint16 GetDevicePropDesc = 0x1014;
inline constexpr quint16 GetDevicePropValue = 0x1015;
inline constexpr quint16 SetDevicePropValue = 0x1016;
inline constexpr quint16 TerminateOpenCapture = 0x1018;
inline constexpr quint16 InitiateOpenCapture = 0x101C;

// Container types of the USB framing (Fujifilm's Wi-Fi framing uses the first three too).
inline constexpr quint16 CommandBlock = 1;
inline constexpr quint16 DataBlock = 2;
inline constexpr quint16 ResponseBlock = 3;
inline constexpr quint16 EventBlock = 4;

// Responses. 0x2001 is the only success; every other code is a failure unless a caller says so.
inline constexpr quint16 ResponseOK = 0x2001;
inline constexpr quint16 ResponseGeneralError = 0x2002;
inline constexpr quint16 ResponseSessionNotOpen = 0x2003;
inline constexpr quint16 ResponseOperationNotSupported = 0x2005;
inline constexpr quint16 ResponseParameterNotSupported = 0x2006;
inline constexpr quint16 ResponseInvalidStorageID = 0x2008;
inline constexpr quint16 ResponseInvalidObjectHandle = 0x2009;
inline constexpr quint16 ResponseDevicePropNotSupported = 0x200A;
inline constexpr quint16 ResponseStoreFull = 0x200C;
inline constexpr quint16 ResponseAccessDenied = 0x200F;
inline constexpr quint16 ResponseStoreNotAvailable = 0x2014;
inline constexpr quint16 ResponseDeviceBusy = 0x2019;
inline constexpr quint16 ResponseInvalidParameter = 0x201D;
inline constexpr quint16 ResponseSessionAlreadyOpen = 0x201E;
inline constexpr quint16 ResponseTransactionCancelled = 0x201F;

// Object formats.
inline constexpr quint16 FormatAssociation = 0x3001; // a folder
inline constexpr quint16 FormatExifJpeg = 0x3801;

// Events.
inline constexpr quint16 EventObjectAdded = 0x4002;
inline constexpr quint16 EventObjectRemoved = 0x4003;
inline constexpr quint16 EventDevicePropChanged = 0x4006;
inline constexpr quint16 EventCaptureComplete = 0x400D;

// The width in bytes of one value of a PTP integer data type: 0x0001 and 0x0002 (8-bit) to
// 0x0009 and 0x000A (128-bit); 0 for any other type.
int integerWidth(quint16 dataType);

// The text form of a code or handle in log lines: "0x" and upper-case hexadecimal digits,
// 4 for a 16-bit value ("0x1009"), 8 for a 32-bit one ("0x00010002").
QString hex(quint16 value);
QString hex(quint32 value);

} // namespace lumivare::ptp
