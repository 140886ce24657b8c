#pragma once

#include "host/platform/video/capture_devices.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace lumivare::host {

// Turns one capture frame into the JPEG that HDMI live view hands out: cropped to the aspect
// (hdmiCrop), scaled down to 1080 rows (hdmiOutputSize) and encoded at quality 80. TurboJPEG
// decodes an MJPEG frame, at a reduced scale when the output is smaller anyway; YUYV is converted
// for the cropped area only. The crop is a view of the decoded picture, and Qt's smooth scaler
// does a scaling that the decoder has not already done.
//
// Keeps its TurboJPEG handles and buffers from frame to frame; one thread at a time.
class HdmiFrameEncoder {
public:
    static constexpr int kQuality = 80;
    // A side longer than this is a damaged header, not a picture.
    static constexpr int kMaxSide = 8192;

    HdmiFrameEncoder();
    ~HdmiFrameEncoder();
    HdmiFrameEncoder(const HdmiFrameEncoder &) = delete;
    HdmiFrameEncoder &operator=(const HdmiFrameEncoder &) = delete;

    // The JPEG bytes, or none when the frame cannot be read or encoded.
    std::optional<QByteArray> encode(const CaptureFrame &frame, double aspect);

private:
    // The cropped picture at the output size or larger; none when the frame cannot be read.
    std::optional<QImage> croppedMjpeg(const CaptureFrame &frame, double aspect, QSize &output);
    std::optional<QImage> croppedYuyv(const CaptureFrame &frame, double aspect, QSize &output);
    std::optional<QByteArray> compress(const QImage &picture);

    void *decoder_ = nullptr; // tjhandle
    void *compressor_ = nullptr;
    QImage picture_; // the decoded or converted frame, reused while the size stays
    unsigned char *jpeg_ = nullptr;
    unsigned long jpegCapacity_ = 0;
};

} // namespace lumivare::host
