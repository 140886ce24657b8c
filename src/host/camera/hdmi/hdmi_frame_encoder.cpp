/*
 * Turns a captured MJPEG or YUYV frame into a JPEG cropped to the wanted aspect. encode picks the
 * path by format; both paths give a 32-bit picture of the crop and set the output size, then
 * encode scales if the sizes differ and compresses. The decoded picture and the JPEG buffer are
 * kept from frame to frame, so one encoder must not run on two threads at once.
 */
#include "host/camera/hdmi/hdmi_frame_encoder.h"

#include "host/camera/hdmi/hdmi_geometry.h"
#include "host/camera/hdmi/yuyv.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace lumivare::host {

namespace {

// Format_RGB32 in memory order.
constexpr int kPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

bool usable(tjhandle handle, int result)
{
    // A warning (a truncated or slightly damaged frame) still gave a picture.
    return result == 0 || tjGetErrorCode(handle) == TJERR_WARNING;
}

// Allocates only when the size or format changes, so a steady stream of frames writes into the
// same picture.
void reuse(QImage &image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
}

int rounded(double value)
{
    return int(std::round(value));
}

// The crop in a picture decoded at the scale, kept inside the picture.
QRect scaledCrop(const QRect &crop, double scale, QSize picture)
{
    // Position and width are rounded apart and can overrun together. In a picture 8 wide, a crop
    // at x 3 with width 5 becomes x 2 and width 3 at scale 1/2, but the scaled picture is 4 wide,
    // so the width is cut to 2.
    const int x = std::min(rounded(crop.x() * scale), picture.width() - 1);
    const int y = std::min(rounded(crop.y() * scale), picture.height() - 1);
    return QRect(x, y, std::min(rounded(crop.width() * scale), picture.width() - x),
                 std::min(rounded(crop.height() * scale), picture.height() - y));
}

} // namespace

// Either handle can be null if the library fails to set it up; croppedMjpeg and compress test
// theirs before use.
HdmiFrameEncoder::HdmiFrameEncoder() : decoder_(tjInitDecompress()), compressor_(tjInitCompress()) {}

HdmiFrameEncoder::~HdmiFrameEncoder()
{
    if (decoder_)
        tjDestroy(decoder_);
    if (compressor_)
        tjDestroy(compressor_);
    if (jpeg_)
        tjFree(jpeg_);
}

std::optional<QByteArray> HdmiFrameEncoder::encode(const CaptureFrame &frame, double aspect)
{
    if (!frame.data || frame.size <= 0)
        return std::nullopt;
    QSize output;
    const std::optional<QImage> cropped =
        frame.format == CaptureFormat::mjpeg ? croppedMjpeg(frame, aspect, output) : croppedYuyv(frame, aspect, output);
    if (!cropped || output.isEmpty())
        return std::nullopt;
    if (cropped->size() == output)
        return compress(*cropped);
    return compress(cropped->scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<QImage> HdmiFrameEncoder::croppedMjpeg(const CaptureFrame &frame, double aspect, QSize &output)
{
    if (!decoder_)
        return std::nullopt;
    const auto *bytes = frame.data;
    const auto size = static_cast<unsigned long>(frame.size);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // The size comes from the JPEG's own header, not from the frame's fields, and is checked
    // before a picture of that size is allocated.
    if (tjDecompressHeader3(decoder_, bytes, size, &width, &height, &subsampling, &colorspace) != 0)
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    const QRect crop = hdmiCrop(QSize(width, height), aspect);
    output = hdmiOutputSize(crop.size());

    // The smallest decoding scale that still gives at least the output size.
    int count = 0;
    const tjscalingfactor *factors = tjGetScalingFactors(&count);
    tjscalingfactor chosen{1, 1};
    double chosenScale = 1.0;
    for (int i = 0; factors && i < count; ++i) {
        const double scale = double(factors[i].num) / factors[i].denom;
        // Starting from 1.0, this skips enlarging factors and makes the order of the table
        // irrelevant. For a full 1920x1080 crop and an output of 900x506, 1/2 gives 960x540 and is
        // taken, while 3/8 gives 720x405 and is refused.
        if (scale >= chosenScale)
            continue;
        const QSize picture(TJSCALED(width, factors[i]), TJSCALED(height, factors[i]));
        const QRect region = scaledCrop(crop, scale, picture);
        if (region.width() >= output.width() && region.height() >= output.height()) {
            chosen = factors[i];
            chosenScale = scale;
        }
    }
    const QSize picture(TJSCALED(width, chosen), TJSCALED(height, chosen));
    reuse(picture_, picture);
    const int result = tjDecompress2(decoder_, bytes, size, picture_.bits(), picture.width(),
                                     int(picture_.bytesPerLine()), picture.height(), kPixelFormat, TJFLAG_FASTDCT);
    if (!usable(decoder_, result))
        return std::nullopt;
    // The offset is whole rows plus 4 bytes a pixel: x 20, y 10 with 7680 bytes per line starts at
    // 76,880. The returned image does not own its pixels, so it is valid only until picture_ is
    // changed.
    const QRect region = chosenScale == 1.0 ? crop : scaledCrop(crop, chosenScale, picture);
    // A view into the decoded picture: no copy of the crop.
    return QImage(picture_.constBits() + qsizetype(region.y()) * picture_.bytesPerLine() + qsizetype(region.x()) * 4,
                  region.width(), region.height(), picture_.bytesPerLine(), QImage::Format_RGB32);
}

std::optional<QImage> HdmiFrameEncoder::croppedYuyv(const CaptureFrame &frame, double aspect, QSize &output)
{
    const int width = frame.width;
    const int height = frame.height;
    // YUYV takes 2 bytes a pixel, so 1920x1080 needs at least 3840 bytes per line and 4,147,200 in
    // all. A shorter frame is refused before its rows are read.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        frame.bytesPerLine < qsizetype(width) * 2 || frame.size < qsizetype(frame.bytesPerLine) * height)
        return std::nullopt;
    const QRect crop = hdmiCrop(QSize(width, height), aspect);
    output = hdmiOutputSize(crop.size());
    reuse(picture_, crop.size());
    yuyvToRgb32(frame.data, frame.bytesPerLine, crop, picture_);
    return picture_;
}

std::optional<QByteArray> HdmiFrameEncoder::compress(const QImage &picture)
{
    if (!compressor_ || picture.isNull())
        return std::nullopt;
    // This is the worst-case JPEG size for these dimensions, or -1 cast to unsigned on an error.
    const unsigned long needed = tjBufSize(picture.width(), picture.height(), TJSAMP_420);
    if (needed == static_cast<unsigned long>(-1))
        return std::nullopt;
    if (needed > jpegCapacity_) {
        if (jpeg_)
            tjFree(jpeg_);
        jpeg_ = tjAlloc(int(needed));
        // The buffer only grows. A failed allocation sets the capacity to 0, so the next frame
        // tries again.
        jpegCapacity_ = jpeg_ ? needed : 0;
        if (!jpeg_)
            return std::nullopt;
    }
    unsigned long size = jpegCapacity_;
    unsigned char *target = jpeg_;
    // `size` goes in as the capacity and comes back as the JPEG's length. TJFLAG_NOREALLOC keeps
    // the library from replacing the buffer, which jpeg_ still owns.
    const int result =
        tjCompress2(compressor_, picture.constBits(), picture.width(), int(picture.bytesPerLine()), picture.height(),
                    kPixelFormat, &target, &size, TJSAMP_420, kQuality, TJFLAG_NOREALLOC | TJFLAG_FASTDCT);
    if (result != 0 || target != jpeg_)
        return std::nullopt;
    // The bytes are copied out, so the next frame can overwrite the buffer.
    return QByteArray(reinterpret_cast<const char *>(jpeg_), qsizetype(size));
}

} // namespace lumivare::host
