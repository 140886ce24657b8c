#pragma once

#include <QtGlobal>

namespace lumivare::host {

// PTP codes of the USB still-image class and of the device layer; the codes every tether uses
// are in host/camera/ptp_codes.h.
namespace ptp {

inline constexpr quint16 OpenSession = 0x1002;
inline constexpr quint16 CloseSession = 0x1003;
inline constexpr quint16 GetStorageIDs = 0x1004;

inline constexpr quint16 EventBlock = 4;

inline constexpr quint16 ResponseSessionAlreadyOpen = 0x201E;
inline constexpr quint16 ResponseTransactionCancelled = 0x201F;

inline constexpr quint16 EventObjectAdded = 0x4002;
inline constexpr quint16 EventObjectRemoved = 0x4003;

} // namespace ptp

// The class requests of the still-image interface (wIndex: the interface number).
namespace stillImage {

inline constexpr quint8 InterfaceClass = 6;
inline constexpr quint8 InterfaceSubClass = 1;
inline constexpr quint8 InterfaceProtocol = 1;

inline constexpr quint8 RequestTypeOut = 0x21; // host to device, class, interface
inline constexpr quint8 RequestTypeIn = 0xA1;  // device to host, class, interface

inline constexpr quint8 CancelRequest = 0x64;      // data: 0x4001 and the transaction id
inline constexpr quint8 DeviceResetRequest = 0x66;
inline constexpr quint8 GetDeviceStatus = 0x67;    // answers length, code, halted endpoints

inline constexpr quint16 CancellationCode = 0x4001;

} // namespace stillImage

} // namespace lumivare::host
