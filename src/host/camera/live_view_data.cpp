/*
 * Finds the picture by its markers alone, so bytes around it are skipped and nothing is decoded.
 */
#include "host/camera/live_view_data.h"

namespace lumivare::host::LiveViewData {

std::optional<QByteArray> jpeg(const QByteArray &bytes)
{
    static const QByteArray startOfImage("\xFF\xD8", 2);
    static const QByteArray endOfImage("\xFF\xD9", 2);
    if (bytes.size() < 2)
        return std::nullopt;
    const qsizetype start = bytes.indexOf(startOfImage);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = bytes.indexOf(endOfImage, start + 2);
    if (end < 0)
        return std::nullopt;
    // The end marker is included: markers at 4 and 10 give 8 bytes.
    return bytes.mid(start, end + 2 - start);
}

} // namespace lumivare::host::LiveViewData
