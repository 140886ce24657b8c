// libFuzzer target: the walk and the raw scan of Sony's property dataset on arbitrary camera
// data. Built by scripts/fuzz.
#include "host/camera/sony/sony_props.h"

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
    if (size < 2)
        return 0;
    // The first two bytes name the property looked for; the rest is the dataset.
    const quint16 code = quint16(data[0] | data[1] << 8);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    for (quint16 wanted : {code, quint16(0xD215)}) {
        if (const std::optional<SonyProps::Property> found = SonyProps::find(wanted, bytes)) {
            check(found->type >= 1 && found->type <= 6);
            check(found->type > 4 || found->value <= (found->type <= 2 ? 0xFFu : 0xFFFFu));
        }
        SonyProps::scan(wanted, bytes);
    }
    if (const std::optional<int> waiting = SonyProps::objectsInMemory(bytes))
        check(*waiting >= 0 && *waiting <= 0x7FFF);

    // Back-to-back values of the type the same two bytes name.
    SonyProps::Reader reader(bytes);
    const quint16 type = code;
    while (reader.remaining() > 0) {
        const qint64 before = reader.offset();
        if (!SonyProps::skipValue(type, reader)) {
            check(reader.remaining() >= 0);
            break;
        }
        check(reader.offset() > before && reader.remaining() >= 0);
    }
    return 0;
}
