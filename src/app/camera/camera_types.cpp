/*
 * Converts camera statuses to and from their channel texts through one table, so that both
 * directions agree.
 */
#include "camera/camera_types.h"

#include "base/enum_names.h"
#include "channel/protocol.h"

namespace lumivare {

namespace {

namespace wire = protocol::camera::status;

// The plug-in sends all but the first.
constexpr EnumName<CameraStatus> kStatusRows[] = {
    {CameraStatus::unsupported, "unsupported"},          {CameraStatus::waiting, wire::waiting.data()},
    {CameraStatus::connecting, wire::connecting.data()}, {CameraStatus::ready, wire::ready.data()},
    {CameraStatus::failed, wire::failed.data()},
};
constexpr auto kStatusNames = enumNames("CameraStatus", kStatusRows);

} // namespace

QString cameraStatusName(CameraStatus status)
{
    return kStatusNames.name(status);
}
std::optional<CameraStatus> cameraStatusFromName(QStringView name)
{
    // When a text gives no status here, CameraService::onStatus rejects the whole event and keeps
    // its previous state.
    return kStatusNames.fromName(name);
}

} // namespace lumivare
