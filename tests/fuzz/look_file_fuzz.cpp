// libFuzzer target: look files, the own ".qxlut" form and ".cube" text, read and applied to a
// small image. Built by scripts/fuzz.
#include "engine/pixels/lut3d.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

using namespace lumivare;

namespace {

void applyToSmallImage(const Lut3d &table)
{
    cv::Mat image(4, 5, CV_8UC3);
    for (int i = 0; i < image.rows * image.cols * 3; ++i)
        image.data[i] = static_cast<uchar>(i * 37);
    Lut3d::applyInPlace(table, image, 0.7);
    // Written again in the own form, a table reads back as itself.
    if (Lut3d::decode(Lut3d::encode(table)) != table)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        applyToSmallImage(Lut3d::decode({data, size}));
    } catch (const Error &) {
    }
    try {
        applyToSmallImage(Lut3d::parseCube(std::string_view(reinterpret_cast<const char *>(data), size)));
    } catch (const Error &) {
    } catch (const std::invalid_argument &) {
        // A size or sample count the table itself refuses.
    }
    return 0;
}
