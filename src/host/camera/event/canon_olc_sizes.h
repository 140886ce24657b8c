#pragma once

#include <QtGlobal>

#include <array>

namespace lumivare::host::CameraEvents {

inline constexpr int kOlcVersions = 21; // format versions 0 to 20; a later one reads as 20
inline constexpr int kOlcFields = 13;   // presence-mask bits 0 to 12

// The byte size of each field of a Canon OLC record, by format version and mask bit.
extern const std::array<std::array<quint8, kOlcFields>, kOlcVersions> olcSizes;

} // namespace lumivare::host::CameraEvents
