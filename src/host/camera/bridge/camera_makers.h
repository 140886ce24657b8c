#pragma once

#include <QString>

#include <optional>

namespace lumivare::host {

// The camera makers the bridge serves, recognised by the USB vendor id.
enum class CameraMaker { fujifilm, sony, nikon, canon };

namespace usb_vendor {
inline constexpr quint16 kFujifilm = 0x04CB;
inline constexpr quint16 kSony = 0x054C;
inline constexpr quint16 kNikon = 0x04B0;
inline constexpr quint16 kCanon = 0x04A9;
} // namespace usb_vendor

// None for a vendor the bridge does not serve.
std::optional<CameraMaker> cameraMakerOfVendor(quint16 vendorId);
// "Fujifilm", "Sony", "Nikon", "Canon".
QString cameraMakerName(CameraMaker maker);

} // namespace lumivare::host
