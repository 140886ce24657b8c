#pragma once
// JPEG decoding through TurboJPEG at a reduced scale: libjpeg-turbo's scaled inverse DCT makes
// an image of n/8 of the full size (n = 1..8) for hardly more than the entropy decoding, so a
// preview or thumbnail decodes at the smallest scale that still covers its size. Images come out
// upright by the EXIF orientation, turned and flipped exactly as OpenCV's imread turns them.
// Also the EXIF thumbnail (IFD1) that cameras embed.

#include <opencv2/core.hpp>

#include <cstdint>
#include <span>

namespace lumivare {

struct JpegExif {
    int orientation = 1;                     // 1..8 as EXIF defines them; 1 when absent or out of range
    std::span<const std::uint8_t> thumbnail; // the embedded JPEG thumbnail's bytes, or empty
};

// The orientation and thumbnail of a JPEG's first EXIF segment; defaults for anything that is no
// JPEG, has no EXIF or holds malformed EXIF. The thumbnail is a view into bytes.
JpegExif readJpegExif(std::span<const std::uint8_t> bytes);

// The image turned upright by an EXIF orientation, as imread does it. In place.
void applyExifOrientation(cv::Mat &image, int orientation);

// The stored (not yet turned) width and height of a JPEG; empty when it is none TurboJPEG reads.
cv::Size jpegSize(std::span<const std::uint8_t> bytes);

// The JPEG as 8-bit BGR, decoded at the smallest scale n/8 whose long side is at least
// `longSide` (full size when none is, or when longSide is 0 or less), then turned upright by
// `orientation`. Empty when TurboJPEG cannot decode it (not a JPEG, CMYK, broken beyond what
// libjpeg repairs) or when it is larger than OpenCV would read.
cv::Mat decodeJpegAtLeast(std::span<const std::uint8_t> bytes, int longSide, int orientation = 1);

} // namespace lumivare
