#pragma once

#include <QtGlobal>

namespace lumivare::host {

// Canon EOS vendor codes. The same numbers mean other things to other makers, so each maker
// keeps its own table.
namespace canon {

// Operations.
inline constexpr quint16 RemoteRelease = 0x910F;
inline constexpr quint16 SetPropValue = 0x9110; // data: a size/code/value record
inline constexpr quint16 SetRemoteMode = 0x9114;
inline constexpr quint16 SetEventMode = 0x9115;
inline constexpr quint16 GetEvent = 0x9116;
inline constexpr quint16 KeepDeviceOn = 0x911D;
inline constexpr quint16 RemoteReleaseOn = 0x9128;
inline constexpr quint16 RemoteReleaseOff = 0x9129;
inline constexpr quint16 SetRequestOLCInfoGroup = 0x913D;
inline constexpr quint16 GetViewFinderData = 0x9153;

// Parameters of the press and release operations.
inline constexpr quint32 HalfPress = 1;
inline constexpr quint32 FullPress = 2;
inline constexpr quint32 EosMPress = 3;

// Responses.
inline constexpr quint16 NotReady = 0xA102; // no viewfinder picture yet

// Device properties.
inline constexpr quint32 FocusMode = 0xD108;          // 3: manual focus
inline constexpr quint32 CaptureDestination = 0xD11C; // 4: the computer only
inline constexpr quint32 OlcVersion = 0xD199;
inline constexpr quint32 EvfOutputDevice = 0xD1B0;
inline constexpr quint32 EvfMode = 0xD1B1;

inline constexpr quint32 ManualFocus = 3;
inline constexpr quint32 ComputerOnly = 4;
inline constexpr quint32 Busy = 1; // camera status

// Event record types.
inline constexpr quint32 ObjectAdded = 0xC181;
inline constexpr quint32 PropertyChanged = 0xC189;
inline constexpr quint32 AllowedValues = 0xC18A;
inline constexpr quint32 CameraStatus = 0xC18B;
inline constexpr quint32 OlcInfo = 0xC1A5;
inline constexpr quint32 ObjectAddedEx = 0xC1A7;

} // namespace canon

} // namespace lumivare::host
