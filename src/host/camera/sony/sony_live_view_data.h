#pragma once

#include "host/camera/live_view_data.h"

#include <QByteArray>

#include <optional>

namespace lumivare::host::LiveViewData {

// The picture in a Sony live view buffer: the 32-bit little-endian value at offset 0 is the
// offset of the JPEG; when FF D8 stands there the picture is cut from that point, otherwise the
// whole buffer is scanned. The offset comes from the camera and may point anywhere.
std::optional<QByteArray> sony(const QByteArray &bytes);

} // namespace lumivare::host::LiveViewData
