#include "host/camera/event/camera_events.h"

#include "ptp/ptp_codes.h"
#include "ptp/ptp_reader.h"

#include <optional>

namespace lumivare::host::CameraEvents {

namespace {

constexpr qint64 kShortestRecord = 6; // a code and one 32-bit parameter

} // namespace

QList<quint32> nikon(const QByteArray &data, bool extended)
{
    ptp::PTPReader reader(data);
    const qint64 count = reader.u16();
    QList<quint32> handles;
    for (qint64 record = 0; record < count; ++record) {
        if (reader.remaining() < kShortestRecord)
            break;
        const quint16 code = reader.u16();
        qint64 parameters = 1;
        if (extended) {
            parameters = reader.u16();
            // The camera's count is measured against the bytes that came: a record whose
            // parameters run past the end is cut off and ends the data.
            if (parameters * 4 > qint64(reader.remaining()))
                break;
        }
        std::optional<quint32> first;
        for (qint64 i = 0; i < parameters; ++i) {
            const quint32 value = reader.u32();
            if (i == 0)
                first = value;
        }
        if (code == ptp::EventObjectAdded && first)
            handles.append(*first);
    }
    return handles;
}

} // namespace lumivare::host::CameraEvents
