#include "camera/camera_types.h"

#include <array>

namespace lumivare {

namespace {

constexpr std::array<const char *, 5> kStatusNames = {"unsupported", "waiting", "connecting", "ready", "failed"};

} // namespace

QString cameraStatusName(CameraStatus status)
{
    return QString::fromLatin1(kStatusNames[static_cast<size_t>(status)]);
}

std::optional<CameraStatus> cameraStatusFromName(QStringView name)
{
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (name == QLatin1String(kStatusNames[i]))
            return static_cast<CameraStatus>(i);
    return std::nullopt;
}

} // namespace lumivare
