#include "camera/camera_types.h"

#include "channel/protocol.h"

#include <array>

namespace lumivare {

namespace {

namespace wire = protocol::camera::status;

// In the order of CameraStatus; the plug-in sends all but the first.
constexpr std::array<QLatin1String, 5> kStatusNames = {QLatin1String("unsupported"), wire::waiting,
                                                       wire::connecting, wire::ready, wire::failed};

} // namespace

QString cameraStatusName(CameraStatus status)
{
    return kStatusNames[static_cast<size_t>(status)];
}

std::optional<CameraStatus> cameraStatusFromName(QStringView name)
{
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (name == kStatusNames[i])
            return static_cast<CameraStatus>(i);
    return std::nullopt;
}

} // namespace lumivare
