#pragma once
// JPEG encoding through TurboJPEG, which (unlike OpenCV 4.6) lets us choose the chroma
// subsampling: exports are written at 4:4:4.

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumivare {

enum class ChromaSubsampling { S444, S422, S420, S440, S411 };

struct JpegOptions {
    int quality = 95; // 1..100, clamped
    ChromaSubsampling subsampling = ChromaSubsampling::S420;
    bool progressive = false;
};

// The JPEG bytes of an 8-bit image with 1 (grey), 3 (BGR) or 4 (BGRA, alpha dropped) channels;
// none for any other image or when the encoder fails.
std::optional<std::vector<std::uint8_t>> encodeJpeg(const cv::Mat &image, const JpegOptions &options);

} // namespace lumivare
