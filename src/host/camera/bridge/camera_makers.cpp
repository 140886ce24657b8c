/*
 * Translates a USB vendor id into a camera maker and a maker into its display name through two
 * separate tables, so a new maker needs its own case in the first and its own row in the second.
 */
#include "host/camera/bridge/camera_makers.h"

#include "base/enum_names.h"

namespace lumivare::host {

std::optional<CameraMaker> cameraMakerOfVendor(quint16 vendorId)
{
    switch (vendorId) {
    case usb_vendor::kFujifilm:
        return CameraMaker::fujifilm;
    case usb_vendor::kSony:
        return CameraMaker::sony;
    case usb_vendor::kNikon:
        return CameraMaker::nikon;
    case usb_vendor::kCanon:
        return CameraMaker::canon;
    default:
        return std::nullopt;
    }
}

QString cameraMakerName(CameraMaker maker)
{
    static constexpr EnumName<CameraMaker> kNameRows[] = {
        {CameraMaker::fujifilm, "fujifilm", "Fujifilm"},
        {CameraMaker::sony, "sony", "Sony"},
        {CameraMaker::nikon, "nikon", "Nikon"},
        {CameraMaker::canon, "canon", "Canon"},
    };
    // Built at compile time from the rows above; the label is the last column, so
    // CameraMaker::sony gives "Sony".
    static constexpr auto kNames = enumNames("CameraMaker", kNameRows);
    return kNames.label(maker);
}

} // namespace lumivare::host
