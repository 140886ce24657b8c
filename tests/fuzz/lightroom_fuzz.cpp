// libFuzzer target: Lightroom presets (XMP, lrtemplate, an XMP packet inside other bytes) read
// and baked into a look table. Built by scripts/fuzz.
#include "engine/lightroom/lightroom_preset.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const LightroomPreset preset = LightroomPreset::parse(bytes, QStringLiteral("/in/fuzz.xmp"));
        (void)preset.ignored();
        const double clarity = preset.clarity(), vignette = preset.vignette(), grain = preset.grain();
        if (!(clarity >= -1 && clarity <= 1 && vignette >= -1 && vignette <= 1 && grain >= 0 && grain <= 1))
            std::abort();
        if (preset.bake().size() != Lut3d::kGeneratedSize)
            std::abort();
    } catch (const LightroomFormatError &) {
    }
    return 0;
}
