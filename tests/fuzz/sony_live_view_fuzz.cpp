// libFuzzer target: cutting the picture out of a Sony live view buffer, whose first four bytes
// are an offset the camera chose. Built by scripts/fuzz.
#include "host/camera/sony/sony_live_view_data.h"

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
    if (const std::optional<QByteArray> picture = LiveViewData::sony(bytes)) {
        check(picture->size() >= 4 && picture->size() <= bytes.size());
        check(picture->startsWith("\xFF\xD8") && picture->endsWith("\xFF\xD9"));
        check(bytes.contains(*picture));
    }
    return 0;
}
