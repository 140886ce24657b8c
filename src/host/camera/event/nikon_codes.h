#pragma once

#include <QtGlobal>

namespace lumivare::host {

// Nikon's vendor codes. The same numbers mean other things to other makers (to Sony, 0x9201,
// 0x9202 and 0x9207 are operations of its own), so each maker keeps its own table.
namespace nikon {

// Operations.
inline constexpr quint16 ChangeCameraMode = 0x90C2;
inline constexpr quint16 GetEvent = 0x90C7;
inline constexpr quint16 DeviceReady = 0x90C8;
inline constexpr quint16 StartLiveView = 0x9201;
inline constexpr quint16 EndLiveView = 0x9202;
inline constexpr quint16 GetLiveViewImg = 0x9203;
inline constexpr quint16 InitiateCaptureRecInMedia = 0x9207;
inline constexpr quint16 GetEventEx = 0x941C;

// Responses.
inline constexpr quint16 OutOfFocus = 0xA002;
inline constexpr quint16 ChangeCameraModeFailed = 0xA003;
inline constexpr quint16 InvalidStatus = 0xA004;
inline constexpr quint16 ShutterSpeedBulb = 0xA008;
inline constexpr quint16 MirrorUpSequence = 0xA009;
inline constexpr quint16 NotLiveView = 0xA00B; // the camera left live view
inline constexpr quint16 CardError = 0xA021;   // with CardUnformatted: a card it cannot use
inline constexpr quint16 CardUnformatted = 0xA022;
inline constexpr quint16 Busy = 0xA200;  // busy, like Device Busy
inline constexpr quint16 Ready = 0xA201; // counts as OK while waiting for the camera
inline constexpr quint16 CaptureFailure = 0xA207;

// Device properties.
inline constexpr quint16 LiveViewStatus = 0xD1A2;
inline constexpr quint16 LiveViewProhibitConditions = 0xD1A4;

} // namespace nikon

} // namespace lumivare::host
