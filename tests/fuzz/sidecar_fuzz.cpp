// libFuzzer target: the folder sidecar of a photo folder, as any file may hold. Built by
// scripts/fuzz.
#include "library/sidecar.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SidecarContent content = parseSidecar(bytes);
    // What was read can be written again, as the next save does.
    for (auto it = content.entries.cbegin(); it != content.entries.cend(); ++it)
        (void)it->adjustments.toJson();
    if (content.entries.size() > qsizetype(size))
        std::abort();
    return 0;
}
