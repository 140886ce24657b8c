// libFuzzer target: the Nikon event data parsers (GetEvent and GetEventEx) and the live view
// prohibit reasons on arbitrary camera data. Built by scripts/fuzz.
#include "host/camera/event/camera_events.h"
#include "host/camera/event/nikon_prohibit_reason.h"
#include "ptp/little_endian.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare::host;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype records = qsizetype(lumivare::ptp::le16(bytes, 0));

    // Every handle comes from a whole record: 6 bytes each in either form, and never more
    // records than the count announces.
    const QList<quint32> plain = CameraEvents::nikon(bytes, false);
    check(plain.size() <= records && plain.size() <= (qsizetype(size) - 2) / 6 + 1);
    const QList<quint32> extended = CameraEvents::nikon(bytes, true);
    check(extended.size() <= records && extended.size() <= (qsizetype(size) - 2) / 8 + 1);

    const std::optional<QString> reason = LiveViewData::nikonProhibitReason(lumivare::ptp::le32(bytes, 0));
    check(!reason || reason->startsWith(QStringLiteral("Live view cannot start: ")));
    check(reason.has_value() || lumivare::ptp::le32(bytes, 0) == 0 || (lumivare::ptp::le32(bytes, 0) & 0x01000000));
    return 0;
}
