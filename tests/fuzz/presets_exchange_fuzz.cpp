// libFuzzer target: the presets exchange file a user imports. Built by scripts/fuzz.
#include "presets/presets_exchange.h"

#include <cstdint>
#include <exception>

using namespace lumivare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const PresetsExchange exchange = decodePresetsExchange(bytes);
        for (const PresetsExchange::Entry &entry : exchange.presets)
            (void)entry.adjustments.toJson();
    } catch (const Error &) {
        // Refused with its message: what any bad file gets.
    }
    return 0;
}
