// libFuzzer target: the liquify sidecar ("LQFY") of a photo. Built by scripts/fuzz.
#include "engine/liquify/liquify_field.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<LiquifyField> field = LiquifyField::decode(bytes);
    if (!field)
        return 0;
    // A field that was read is written again to the same field.
    const std::optional<LiquifyField> again = LiquifyField::decode(field->encode());
    if (!again || again->encode() != field->encode())
        std::abort();
    cv::Mat image(9, 13, CV_8UC3, cv::Scalar(10, 120, 230));
    (void)field->apply(image);
    return 0;
}
