// libFuzzer target: PTPReader and DeviceInfo on arbitrary camera data. Built by scripts/fuzz.
#include "host/camera/device_info.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_reader.h"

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

    // Parsed before the size check below, so that empty and one-byte inputs reach it too.
    const DeviceInfo info(bytes);
    // An operation code takes two bytes, so a count larger than the data must not lengthen the
    // list.
    check(info.operations.size() <= qsizetype(size) / 2);
    check(info.vendorExtension.size() <= 255 && info.manufacturer.size() <= 255 && info.model.size() <= 255);

    // The first byte picks how many reads follow; each read's kind comes from the data itself.
    if (size < 2)
        return 0;
    const int reads = data[0] % 32;
    lumivare::ptp::PTPReader reader(bytes.mid(1));
    for (int i = 0; i < reads; ++i) {
        const qsizetype before = reader.offset();
        // The index wraps over the bytes after the first: with size 4 it runs 1, 2, 3, 1. The size
        // check above keeps the modulus from being zero.
        switch (data[1 + i % (size - 1)] % 6) {
        case 0:
            reader.u8();
            break;
        case 1:
            reader.u16();
            break;
        case 2:
            reader.u32();
            break;
        case 3:
            check(reader.u16Array().size() <= reader.data().size() / 2);
            break;
        case 4:
            check(reader.u32Array().size() <= reader.data().size() / 4);
            break;
        case 5:
            check(reader.string().size() <= 255);
            break;
        }
        // A read cut short by the end of the data may neither move back nor leave the offset past
        // the end.
        check(reader.offset() >= before && reader.offset() <= reader.data().size());
    }

    // These offsets surround the last whole value, at size - 4, and include the largest qint64,
    // where adding 4 would overflow.
    for (qint64 offset : {qint64(-1), qint64(0), qint64(size) - 4, qint64(size) - 3, qint64(size),
                          qint64(0x7FFFFFFFFFFFFFFF), qint64(lumivare::ptp::le32(bytes, 0))})
        lumivare::ptp::le32(bytes, offset);
    return 0;
}
