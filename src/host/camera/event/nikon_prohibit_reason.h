#pragma once

#include <QString>

#include <optional>

namespace lumivare::host::LiveViewData {

// Why a Nikon camera refuses live view, from its prohibit-conditions bit set (property 0xD1A4):
// the user text of the first known condition that is set, "Live view cannot start: code ..."
// for conditions without a text, none when live view may start (no bit set, or only bit 24).
std::optional<QString> nikonProhibitReason(quint32 bits);

} // namespace lumivare::host::LiveViewData
