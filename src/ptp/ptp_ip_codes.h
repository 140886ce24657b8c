#pragma once
// The packet types of PTP/IP (CIPA DC-005): an 8-byte header of length and type, then the body.
// Fujifilm's own Wi-Fi variant uses the init packets and then USB-style containers.

#include <QtGlobal>

namespace lumivare::ptp::ip {

inline constexpr quint32 InitCommandRequest = 1;
inline constexpr quint32 InitCommandAck = 2;
inline constexpr quint32 InitEventRequest = 3;
inline constexpr quint32 InitEventAck = 4;
inline constexpr quint32 InitFail = 5;
inline constexpr quint32 OperationRequest = 6;
inline constexpr quint32 OperationResponse = 7;
inline constexpr quint32 StartData = 9;
inline constexpr quint32 Data = 10;
inline constexpr quint32 EndData = 12;
inline constexpr quint32 ProbeRequest = 13;
inline constexpr quint32 ProbeResponse = 14;

inline constexpr int PacketHeader = 8;
// The data phase field of an operation request: data, if any, comes from the camera.
inline constexpr quint32 DataPhaseFromCamera = 1;
inline constexpr quint32 ProtocolVersion = 0x00010000;

} // namespace lumivare::ptp::ip
