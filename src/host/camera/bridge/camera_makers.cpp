#include "host/camera/bridge/camera_makers.h"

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
    switch (maker) {
    case CameraMaker::fujifilm:
        return QStringLiteral("Fujifilm");
    case CameraMaker::sony:
        return QStringLiteral("Sony");
    case CameraMaker::nikon:
        return QStringLiteral("Nikon");
    case CameraMaker::canon:
        return QStringLiteral("Canon");
    }
    return {};
}

} // namespace lumivare::host
