#pragma once

#include <QtGlobal>

namespace lumivare::host::fuji {

// Fujifilm's vendor codes for a camera in USB tether-shooting mode.
inline constexpr quint16 PriorityMode = 0xD207;   // 16-bit; 2 while the computer shoots
inline constexpr quint16 CaptureControl = 0xD208; // 16-bit; written before each InitiateCapture
inline constexpr quint16 AFStatus = 0xD209;       // 16-bit; 1 while focusing, 3 focus failed
inline constexpr quint16 ChangeList = 0xD212;     // u16 count, then (u16 property, u32 value) entries

inline constexpr quint16 PriorityComputer = 2;

inline constexpr quint16 ControlFocus = 0x0200;
inline constexpr quint16 ControlShoot = 0x0304;
inline constexpr quint16 ControlFocusFailed = 0x0004;

inline constexpr quint16 AFFocusing = 1;
inline constexpr quint16 AFFailed = 3;

// The live view picture; it is listed among the objects but is never a photo.
inline constexpr quint32 LiveViewObject = 0x80000001;

} // namespace lumivare::host::fuji
