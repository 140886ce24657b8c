#include "host/camera/event/canon_live_view_data.h"

#include "ptp/little_endian.h"

namespace lumivare::host::LiveViewData {

std::optional<QByteArray> canon(const QByteArray &bytes)
{
    constexpr qint64 kHead = 8;
    const qint64 length = bytes.size();
    // 64-bit positions: a size near 4 GiB from the camera cannot wrap back into the buffer.
    for (qint64 pos = 0; pos + kHead <= length;) {
        const qint64 size = ptp::le32(bytes, pos);
        const quint32 type = ptp::le32(bytes, pos + 4);
        if (size < kHead || pos + size > length)
            break;
        if (type == 1 || type == 9 || type == 11) {
            if (std::optional<QByteArray> picture = jpeg(bytes.mid(pos + kHead, size - kHead)))
                return picture;
        }
        pos += size;
    }
    return jpeg(bytes);
}

} // namespace lumivare::host::LiveViewData
