// libFuzzer target: the Canon EOS event record walk (new objects, properties, allowed values,
// status, OLC button and focus fields) on arbitrary camera data, whose record sizes the camera
// chose. Built by scripts/fuzz.
#include "host/camera/event/camera_events.h"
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
    if (size < 1)
        return 0;
    // The first byte picks the OLC format version (0 to 255, so past the table's last row too).
    const quint32 version = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype records = bytes.size() / 8; // every record takes at least its 8-byte head

    check(CameraEvents::canon(bytes).size() <= bytes.size() / 12);
    check(CameraEvents::canonProps(bytes).size() <= records);
    const QHash<quint32, QList<quint32>> allowed = CameraEvents::canonAllowed(bytes);
    qsizetype values = 0;
    for (const QList<quint32> &list : allowed)
        values += list.size();
    check(values * 4 <= bytes.size());
    const std::optional<quint32> status = CameraEvents::canonStatus(bytes);
    check(!status || bytes.size() >= 12);

    const CameraEvents::CanonOLC olc = CameraEvents::canonOLC(bytes, version);
    check(olc.buttons.size() <= records && olc.focusInfo.size() <= records);
    for (const QString &focus : olc.focusInfo)
        check(focus.size() % 2 == 0 && focus.size() <= 14 && focus == focus.toLower());

    check(CameraEvents::canonHasRecords(bytes) ==
          (bytes.size() >= 8 && lumivare::ptp::le32(bytes, 0) >= 8 && lumivare::ptp::le32(bytes, 4) != 0));
    return 0;
}
