// libFuzzer target: cutting the picture out of a Canon viewfinder buffer, whose record sizes the
// camera chose. Built by scripts/fuzz.
#include "host/camera/event/canon_live_view_data.h"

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
    const std::optional<QByteArray> picture = LiveViewData::canon(bytes);
    if (picture) {
        check(picture->size() >= 4 && picture->size() <= bytes.size());
        check(picture->startsWith("\xFF\xD8") && picture->endsWith("\xFF\xD9"));
        check(bytes.contains(*picture));
    }
    // When no record holds a picture the whole buffer is scanned, so a buffer with one always
    // gives one.
    check(picture.has_value() == LiveViewData::jpeg(bytes).has_value());
    return 0;
}
