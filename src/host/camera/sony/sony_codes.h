#pragma once

#include <QtGlobal>

namespace lumivare::host::sony {

// Sony's SDIO extension of PTP (PC Remote mode). These opcodes mean other things on other
// makers' cameras (Nikon uses 0x9201 and 0x9202 for live view), so they live here only.
inline constexpr quint16 SdioConnect = 0x9201;                 // parameters: phase 1, 2 or 3, then 0, 0
inline constexpr quint16 SdioGetExtDeviceInfo = 0x9202;        // parameter: the protocol version
inline constexpr quint16 SdioControlDevice = 0x9207;           // parameter: the control; data: 2-byte value
inline constexpr quint16 SdioGetAllExtDevicePropInfo = 0x9209; // data from the camera: the property dataset

inline constexpr quint32 ProtocolVersion = 200;

// The camera's handles for the shot waiting in its memory and for the live view picture; the same
// handle is asked for every time.
inline constexpr quint32 ShotInMemory = 0xFFFFC001;
inline constexpr quint32 LiveViewImage = 0xFFFFC002;

// Device properties and controls.
inline constexpr quint16 PropShotCounter = 0xD215;     // u16: 0x8000 plus the shots waiting, when valid
inline constexpr quint16 PropFocusIndication = 0xD213; // 2 or 3: focused
inline constexpr quint16 PropFocusMode = 0x500A;       // standard FocusMode; 1: manual
inline constexpr quint16 ControlHalfPress = 0xD2C1;    // 2: press, 1: release
inline constexpr quint16 ControlFullPress = 0xD2C2;    // 2: press, 1: release

inline constexpr quint16 ButtonPress = 2;
inline constexpr quint16 ButtonRelease = 1;
inline constexpr quint16 ShotCounterValid = 0x8000;
inline constexpr quint16 FocusModeManual = 1;

// Events after which the camera may hold a new shot: each starts a poll.
inline constexpr quint16 ShotEvents[] = {0xC201, 0xC203, 0xC204};

} // namespace lumivare::host::sony
