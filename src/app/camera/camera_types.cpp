#include "camera/camera_types.h"

#include "base/enum_names.h"

namespace lumivare {

namespace {

constexpr auto kStatusNames = enumNames<CameraStatus>("CameraStatus", {
    {CameraStatus::unsupported, "unsupported"}, {CameraStatus::waiting, "waiting"},
    {CameraStatus::connecting, "connecting"}, {CameraStatus::ready, "ready"}, {CameraStatus::failed, "failed"},
});

} // namespace

QString cameraStatusName(CameraStatus status) { return kStatusNames.name(status); }
std::optional<CameraStatus> cameraStatusFromName(QStringView name) { return kStatusNames.fromName(name); }

} // namespace lumivare
