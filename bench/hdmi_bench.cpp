// One HDMI live-view frame from the capture card's bytes to the JPEG handed out: crop to 1.5,
// scale to at most 1080 rows, encode at quality 80. The argument is the card's picture height
// (1080: 1920 x 1080, 2160: 3840 x 2160). The capture accepts at most 30 frames a second, so a
// frame has 33 ms.
#include "host/camera/hdmi/hdmi_frame_encoder.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>

namespace {

using lumivare::host::CaptureFormat;
using lumivare::host::CaptureFrame;
using lumivare::host::HdmiFrameEncoder;

cv::Mat picture(int height)
{
    return lumivare::bench::syntheticPhoto(cv::Size(height * 16 / 9, height), 11);
}

// The picture as a card's MJPEG frame: 4:2:2 at quality 90.
QByteArray mjpegOf(const cv::Mat &bgr)
{
    tjhandle handle = tjInitCompress();
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, bgr.data, bgr.cols, int(bgr.step), bgr.rows, TJPF_BGR, &jpeg, &size, TJSAMP_422, 90, 0);
    QByteArray bytes(reinterpret_cast<const char *>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

// The picture as a card's YUYV frame (limited-range BT.601).
QByteArray yuyvOf(const cv::Mat &bgr)
{
    cv::Mat yuv;
    cv::cvtColor(bgr, yuv, cv::COLOR_BGR2YUV); // full range; the values only need to be plausible
    QByteArray bytes(qsizetype(bgr.cols) * 2 * bgr.rows, '\0');
    auto *out = reinterpret_cast<uchar *>(bytes.data());
    for (int y = 0; y < yuv.rows; ++y)
        for (int x = 0; x < yuv.cols; x += 2) {
            const cv::Vec3b a = yuv.at<cv::Vec3b>(y, x), b = yuv.at<cv::Vec3b>(y, x + 1);
            uchar *pair = out + (qsizetype(y) * yuv.cols + x) * 2;
            pair[0] = a[0];
            pair[1] = uchar((a[1] + b[1]) / 2);
            pair[2] = b[0];
            pair[3] = uchar((a[2] + b[2]) / 2);
        }
    return bytes;
}

void run(benchmark::State &state, const QByteArray &bytes, CaptureFormat format, int width, int height)
{
    CaptureFrame frame;
    frame.format = format;
    frame.width = width;
    frame.height = height;
    frame.bytesPerLine = format == CaptureFormat::yuyv ? width * 2 : 0;
    frame.data = reinterpret_cast<const uchar *>(bytes.constData());
    frame.size = bytes.size();
    HdmiFrameEncoder encoder;
    qsizetype jpegBytes = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> jpeg = encoder.encode(frame, 1.5);
        if (!jpeg) {
            state.SkipWithError("the frame did not encode");
            return;
        }
        jpegBytes = jpeg->size();
        benchmark::DoNotOptimize(jpeg->constData());
    }
    state.counters["jpegKB"] = double(jpegBytes) / 1024.0;
}

void BM_HdmiFrame(benchmark::State &state)
{
    const int height = int(state.range(0));
    const cv::Mat bgr = picture(height);
    run(state, mjpegOf(bgr), CaptureFormat::mjpeg, bgr.cols, bgr.rows);
}

void BM_HdmiFrameYuyv(benchmark::State &state)
{
    const int height = int(state.range(0));
    const cv::Mat bgr = picture(height);
    run(state, yuyvOf(bgr), CaptureFormat::yuyv, bgr.cols, bgr.rows);
}

} // namespace

BENCHMARK(BM_HdmiFrame)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HdmiFrameYuyv)->Arg(1080)->Unit(benchmark::kMillisecond);
