/*
 * Reads the orientation and thumbnail from a JPEG's EXIF block and decodes JPEGs through TurboJPEG
 * at a reduced scale. readJpegExif finds the block with exifBlock, then follows directory offsets
 * through TiffReader, whose integer reads give none outside the block, so malformed data ends in
 * defaults. decodeJpegAtLeast does not look at EXIF itself: the caller passes an orientation, such
 * as the one readJpegExif found, and the decoded pixels are turned by it. Each call that needs a
 * TurboJPEG handle makes and frees its own.
 */
#include "engine/pixels/jpeg_reader.h"

#include <turbojpeg.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace lumivare {

namespace {

struct TjHandleDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

// OpenCV's own limit of what imread decodes.
constexpr double kMaxPixels = 1 << 30;

// Reads integers of a TIFF block in its byte order; every read is bounds-checked.
class TiffReader {
public:
    explicit TiffReader(std::span<const std::uint8_t> tiff) : tiff_(tiff) {}

    // Must be called before u16 and u32 are used from outside, since it sets the byte order they
    // read in; the 42 is already read in that order.
    bool valid()
    {
        if (tiff_.size() < 8)
            return false;
        if (tiff_[0] == 'I' && tiff_[1] == 'I')
            little_ = true;
        else if (tiff_[0] == 'M' && tiff_[1] == 'M')
            little_ = false;
        else
            return false;
        return u16(2) == 42;
    }

    std::optional<std::uint32_t> u16(std::size_t at) const
    {
        // Subtracting from the size, once `at` is known not to be past it, avoids the overflow
        // that at + 2 could have.
        if (at > tiff_.size() || tiff_.size() - at < 2)
            return std::nullopt;
        const std::uint32_t a = tiff_[at], b = tiff_[at + 1];
        return little_ ? (a | b << 8) : (a << 8 | b);
    }
    std::optional<std::uint32_t> u32(std::size_t at) const
    {
        // The halves swap places with the byte order: in big-endian 00 00 00 08 the low half is at
        // + 2, which gives 8.
        const auto low = u16(little_ ? at : at + 2), high = u16(little_ ? at + 2 : at);
        if (!low || !high)
            return std::nullopt;
        return *low | *high << 16;
    }

    std::size_t size() const { return tiff_.size(); }
    std::span<const std::uint8_t> bytes() const { return tiff_; }

private:
    std::span<const std::uint8_t> tiff_;
    bool little_ = true;
};

// The value field of the entry with the tag in the IFD at `ifd`, read as a SHORT or a LONG.
std::optional<std::uint32_t> ifdValue(const TiffReader &tiff, std::size_t ifd, std::uint32_t tag)
{
    const auto count = tiff.u16(ifd);
    if (!count)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::size_t entry = ifd + 2 + 12 * static_cast<std::size_t>(i);
        const auto entryTag = tiff.u16(entry), type = tiff.u16(entry + 2);
        if (!entryTag || !type)
            return std::nullopt;
        if (*entryTag != tag)
            continue;
        // A SHORT sits at the start of the four-byte field in either byte order. A big-endian 6 is
        // stored as 00 06 00 00, which read as a LONG would give 393216.
        if (*type == 3) // SHORT, the first of the value field
            return tiff.u16(entry + 8);
        if (*type == 4) // LONG
            return tiff.u32(entry + 8);
        return std::nullopt;
    }
    return std::nullopt;
}

// The offset of the IFD that follows the one at `ifd`, or none.
std::optional<std::uint32_t> nextIfd(const TiffReader &tiff, std::size_t ifd)
{
    const auto count = tiff.u16(ifd);
    if (!count)
        return std::nullopt;
    // The link follows the last 12-byte entry: a directory at 8 with 2 entries has it at 8 + 2 +
    // 24 = 34. Zero marks the last directory.
    const auto next = tiff.u32(ifd + 2 + 12 * static_cast<std::size_t>(*count));
    if (!next || *next == 0 || *next >= tiff.size())
        return std::nullopt;
    return next;
}

// The bytes of the first APP1 segment that holds EXIF, after its "Exif\0\0" header.
std::span<const std::uint8_t> exifBlock(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return {};
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF)
            return {};
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the scan (or the end) begins: no more headers
            return {};
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size())
            return {};
        const std::span<const std::uint8_t> segment = bytes.subspan(at + 4, length - 2);
        static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
        // APP1 also carries XMP, so a segment without the EXIF header is passed over and the
        // search goes on.
        if (marker == 0xE1 && segment.size() > sizeof kExif && std::equal(kExif, kExif + sizeof kExif, segment.begin()))
            return segment.subspan(sizeof kExif);
        at += 2 + length;
    }
    return {};
}

} // namespace

JpegExif readJpegExif(std::span<const std::uint8_t> bytes)
{
    JpegExif exif;
    TiffReader tiff(exifBlock(bytes));
    if (!tiff.valid())
        return exif;
    const auto ifd0 = tiff.u32(4);
    if (!ifd0 || *ifd0 >= tiff.size())
        return exif;
    if (const auto orientation = ifdValue(tiff, *ifd0, 0x0112); orientation && *orientation >= 1 && *orientation <= 8)
        exif.orientation = static_cast<int>(*orientation);
    if (const auto ifd1 = nextIfd(tiff, *ifd0)) {
        const auto offset = ifdValue(tiff, *ifd1, 0x0201), length = ifdValue(tiff, *ifd1, 0x0202);
        // Offsets count from the start of the TIFF block. The length is held against what remains
        // after the offset, so the view cannot reach past the block; it is valid only as long as
        // the caller's bytes are.
        if (offset && length && *length > 0 && *offset < tiff.size() && *length <= tiff.size() - *offset)
            exif.thumbnail = tiff.bytes().subspan(*offset, *length);
    }
    return exif;
}

void applyExifOrientation(cv::Mat &image, int orientation)
{
    // Cases 5 to 8 transpose first, which swaps width and height. Flip code 1 mirrors left to
    // right, 0 top to bottom and -1 both, so 6 is a quarter turn clockwise and 8 one
    // counterclockwise.
    switch (orientation) {
    case 2:
        cv::flip(image, image, 1);
        break;
    case 3:
        cv::flip(image, image, -1);
        break;
    case 4:
        cv::flip(image, image, 0);
        break;
    case 5:
        cv::transpose(image, image);
        break;
    case 6:
        cv::transpose(image, image);
        cv::flip(image, image, 1);
        break;
    case 7:
        cv::transpose(image, image);
        cv::flip(image, image, -1);
        break;
    case 8:
        cv::transpose(image, image);
        cv::flip(image, image, 0);
        break;
    default:
        break;
    }
}

cv::Size jpegSize(std::span<const std::uint8_t> bytes)
{
    const TjHandle handle(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (!handle || bytes.empty() ||
        tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colourspace) != 0)
        return {};
    return {width, height};
}

cv::Mat decodeJpegAtLeast(std::span<const std::uint8_t> bytes, int longSide, int orientation)
{
    const TjHandle handle(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (!handle || bytes.empty() ||
        tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colourspace) != 0)
        return {};
    // Tested before the pixel buffer is allocated, and in double because the product can pass the
    // int range. TurboJPEG does not convert CMYK or YCCK to BGR.
    if (width <= 0 || height <= 0 || static_cast<double>(width) * height > kMaxPixels || colourspace == TJCS_CMYK ||
        colourspace == TJCS_YCCK)
        return {};

    // The smallest n/8 (n = 1..8) that still covers the request; the scale factors TurboJPEG
    // offers include every one of them.
    tjscalingfactor scale{1, 1};
    if (longSide > 0) {
        // For 6000 x 4000 and a long side of 1500, 1/8 gives 750 and 2/8 gives 1500, so the image
        // decodes at 1500 x 1000. When no candidate reaches the request, the scale stays 1.
        for (int eighths = 1; eighths < 8; ++eighths) {
            const tjscalingfactor candidate{eighths, 8};
            if (std::max(TJSCALED(width, candidate), TJSCALED(height, candidate)) >= longSide) {
                scale = candidate;
                break;
            }
        }
    }
    // TurboJPEG is given no scale, only these dimensions, and picks the scale that fits them, so
    // they must be computed with its own rounding, TJSCALED.
    cv::Mat image(TJSCALED(height, scale), TJSCALED(width, scale), CV_8UC3);
    const int result = tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), image.data,
                                     image.cols, static_cast<int>(image.step[0]), image.rows, TJPF_BGR, 0);
    // A warning (a truncated or damaged stream that libjpeg completes) still gives the image,
    // as imread gives it.
    if (result != 0 && tjGetErrorCode(handle.get()) != TJERR_WARNING)
        return {};
    // Turning comes last and keeps the long side, so the scale chosen from the stored size holds
    // for the upright image too.
    applyExifOrientation(image, orientation);
    return image;
}

} // namespace lumivare
