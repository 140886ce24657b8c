#pragma once

#include <QtGlobal>

namespace lumivare::host {

// The class requests of the USB still-image interface (wIndex: the interface number); the PTP
// codes that travel over it are in ptp/ptp_codes.h.
namespace stillImage {

inline constexpr quint8 InterfaceClass = 6;
inline constexpr quint8 InterfaceSubClass = 1;
inline constexpr quint8 InterfaceProtocol = 1;

inline constexpr quint8 RequestTypeOut = 0x21; // host to device, class, interface
inline constexpr quint8 RequestTypeIn = 0xA1;  // device to host, class, interface

inline constexpr quint8 CancelRequest = 0x64; // data: 0x4001 and the transaction id
inline constexpr quint8 DeviceResetRequest = 0x66;
inline constexpr quint8 GetDeviceStatus = 0x67; // answers length, code, halted endpoints

inline constexpr quint16 CancellationCode = 0x4001;

} // namespace stillImage

} // namespace lumivare::host
