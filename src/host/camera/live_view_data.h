#pragma once

#include <QByteArray>

#include <optional>

namespace lumivare::host {

// Cutting pictures out of the buffers that cameras send for live view.
namespace LiveViewData {

// A copy of the first JPEG picture in the bytes: from the first start-of-image marker (FF D8)
// through the first end-of-image marker (FF D9) after it; none when either is missing.
std::optional<QByteArray> jpeg(const QByteArray &bytes);

} // namespace LiveViewData

} // namespace lumivare::host
