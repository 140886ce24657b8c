#pragma once
// JPEG bytes with an EXIF segment of our own making: the orientation tag and, when given, an
// embedded thumbnail, in little- or big-endian TIFF order.

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdint>
#include <vector>

namespace lumivare::testing {

inline std::vector<std::uint8_t> jpegBytes(const cv::Mat &image, int quality = 95)
{
    std::vector<std::uint8_t> bytes;
    cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
    return bytes;
}

// The JPEG with an APP1 EXIF segment right after its start marker.
inline std::vector<std::uint8_t> withExif(const std::vector<std::uint8_t> &jpeg, int orientation,
                                          const std::vector<std::uint8_t> &thumbnail = {}, bool bigEndian = false)
{
    std::vector<std::uint8_t> tiff;
    auto u16 = [&](std::uint32_t v) {
        if (bigEndian) {
            tiff.push_back(std::uint8_t(v >> 8));
            tiff.push_back(std::uint8_t(v));
        } else {
            tiff.push_back(std::uint8_t(v));
            tiff.push_back(std::uint8_t(v >> 8));
        }
    };
    auto u32 = [&](std::uint32_t v) {
        if (bigEndian) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        } else {
            u16(v & 0xFFFF);
            u16(v >> 16);
        }
    };
    tiff.push_back(bigEndian ? 'M' : 'I');
    tiff.push_back(bigEndian ? 'M' : 'I');
    u16(42);
    u32(8);
    // IFD0: the orientation, then the offset of IFD1 (or 0).
    u16(1);
    u16(0x0112);
    u16(3);
    u32(1);
    u16(static_cast<std::uint32_t>(orientation));
    u16(0);
    const std::uint32_t ifd1 = 8 + 2 + 12 + 4;
    u32(thumbnail.empty() ? 0 : ifd1);
    if (!thumbnail.empty()) {
        const std::uint32_t data = ifd1 + 2 + 2 * 12 + 4;
        u16(2);
        u16(0x0201);
        u16(4);
        u32(1);
        u32(data);
        u16(0x0202);
        u16(4);
        u32(1);
        u32(static_cast<std::uint32_t>(thumbnail.size()));
        u32(0);
        tiff.insert(tiff.end(), thumbnail.begin(), thumbnail.end());
    }
    std::vector<std::uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    const std::size_t length = segment.size() - 2;
    segment[2] = std::uint8_t(length >> 8);
    segment[3] = std::uint8_t(length);
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

} // namespace lumivare::testing
