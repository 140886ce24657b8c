/*
 * Lays out the field-size table indexed first by format version, then by mask bit. Versions with
 * the same layout repeat one named row, so a layout's sizes are stated once.
 */
#include "host/camera/event/canon_olc_sizes.h"

namespace lumivare::host::CameraEvents {

namespace {

using Row = std::array<quint8, kOlcFields>;

constexpr Row kNone = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Row kV7 = {2, 6, 5, 4, 4, 6, 7, 4, 6, 5, 5, 8, 1};
constexpr Row kV8 = {2, 6, 5, 4, 4, 6, 7, 4, 6, 7, 7, 8, 1};
constexpr Row kV11 = {2, 6, 5, 4, 4, 6, 8, 4, 6, 5, 5, 9, 1};
constexpr Row kV15 = {2, 7, 6, 4, 4, 6, 8, 4, 6, 5, 5, 9, 1};
constexpr Row kV17 = {2, 7, 6, 6, 4, 6, 8, 4, 6, 5, 5, 9, 8};
constexpr Row kV18 = {2, 7, 9, 6, 4, 6, 8, 5, 7, 5, 5, 9, 8};
constexpr Row kV19 = {2, 7, 9, 7, 4, 6, 8, 5, 7, 5, 5, 9, 8};
constexpr Row kV20 = {2, 9, 9, 7, 4, 6, 8, 5, 7, 5, 5, 9, 8};

} // namespace

// The position in the list is the version, so order and repeats matter: olcSizes[9][9] is 7, from
// kV8, while olcSizes[11][9] is 5, from kV11.
const std::array<Row, kOlcVersions> olcSizes = {
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, // 0 to 6
    kV7,                                             // 7
    kV8,   kV8,   kV8,                               // 8 to 10
    kV11,  kV11,  kV11,  kV11,                       // 11 to 14
    kV15,  kV15,                                     // 15 and 16
    kV17,  kV18,  kV19,  kV20,                       // 17, 18, 19, 20
};

} // namespace lumivare::host::CameraEvents
