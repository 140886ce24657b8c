#pragma once

#include "host/camera/live_view_data.h"

#include <QByteArray>

#include <optional>

namespace lumivare::host::LiveViewData {

// The picture in a Canon viewfinder buffer: the first picture inside a record of type 1, 9 or 11
// (records of a 32-bit size that counts the 8-byte head, a 32-bit type and the payload); when no
// record holds one, or a record's size is below 8 or runs past the end, the whole buffer is
// scanned instead.
std::optional<QByteArray> canon(const QByteArray &bytes);

} // namespace lumivare::host::LiveViewData
