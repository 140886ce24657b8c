/*
 * Encodes an 8-bit image to JPEG in memory through TurboJPEG. encodeJpeg turns the channel count
 * into a pixel format and the options into encoder settings, then copies the encoder's buffer into
 * a vector. The handle and the buffer each have an owner that frees them however the function
 * returns.
 */
#include "engine/pixels/jpeg_writer.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace lumivare {

namespace {

struct TjHandleDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};
struct TjBufferDeleter {
    void operator()(unsigned char *buffer) const { tjFree(buffer); }
};

int tjSubsampling(ChromaSubsampling subsampling)
{
    switch (subsampling) {
    case ChromaSubsampling::S444:
        return TJSAMP_444;
    case ChromaSubsampling::S422:
        return TJSAMP_422;
    case ChromaSubsampling::S420:
        return TJSAMP_420;
    case ChromaSubsampling::S440:
        return TJSAMP_440;
    case ChromaSubsampling::S411:
        return TJSAMP_411;
    }
    return TJSAMP_420;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(const cv::Mat &image, const JpegOptions &options)
{
    if (image.empty() || image.depth() != CV_8U || image.dims != 2)
        return std::nullopt;
    int pixelFormat = 0;
    int subsampling = tjSubsampling(options.subsampling);
    switch (image.channels()) {
    case 1:
        pixelFormat = TJPF_GRAY;
        // Grey has no chroma, so the subsampling from the options is set aside.
        subsampling = TJSAMP_GRAY;
        break;
    case 3:
        pixelFormat = TJPF_BGR;
        break;
    case 4:
        pixelFormat = TJPF_BGRX;
        break;
    default:
        return std::nullopt;
    }

    std::unique_ptr<void, TjHandleDeleter> handle(tjInitCompress());
    if (!handle)
        return std::nullopt;
    int flags = TJFLAG_ACCURATEDCT;
    if (options.progressive)
        flags |= TJFLAG_PROGRESSIVE;

    unsigned char *raw = nullptr;
    unsigned long size = 0;
    // Passing the row step lets an image with padded rows, such as a region of a larger one,
    // encode correctly.
    const int result = tjCompress2(handle.get(), image.data, image.cols, static_cast<int>(image.step[0]), image.rows,
                                   pixelFormat, &raw, &size, subsampling, std::clamp(options.quality, 1, 100), flags);
    // Owned before the result is looked at, so a buffer left by a failed encode is freed as well.
    std::unique_ptr<unsigned char, TjBufferDeleter> buffer(raw);
    if (result != 0 || !buffer)
        return std::nullopt;
    return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
}

} // namespace lumivare
