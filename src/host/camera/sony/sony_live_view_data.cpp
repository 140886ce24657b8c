#include "host/camera/sony/sony_live_view_data.h"

#include "ptp/little_endian.h"

namespace lumivare::host::LiveViewData {

std::optional<QByteArray> sony(const QByteArray &bytes)
{
    const qint64 size = bytes.size();
    if (size >= 5) {
        const qint64 offset = ptp::le32(bytes, 0); // 64-bit: an offset of 0xFFFFFFFF must not wrap
        if (offset + 1 < size && quint8(bytes[offset]) == 0xFF && quint8(bytes[offset + 1]) == 0xD8)
            return jpeg(bytes.mid(offset));
    }
    return jpeg(bytes);
}

} // namespace lumivare::host::LiveViewData
