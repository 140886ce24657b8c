// Hair colour and gloss, and the cover of grey hair.
#include "vision/retouch/hair.h"
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr int kHueSteps = 180; // OpenCV's 8-bit hue: half degrees

cv::Mat hueTable(int shift)
{
    cv::Mat table(1, 256, CV_8U);
    // C++ keeps the sign of a remainder, so the second step lifts negative hues back into 0..179:
    // i = 10 with shift -30 gives -20, then 160. Entries from 180 on lie outside the hue range and
    // stay as they are.
    for (int i = 0; i < 256; ++i)
        table.at<uchar>(i) = uchar(i < kHueSteps ? ((i + shift) % kHueSteps + kHueSteps) % kHueSteps : i);
    return table;
}

cv::Mat saturationTable(double s)
{
    cv::Mat table(1, 256, CV_8U);
    // s = 0.5 turns 100 into 150 and caps 200 at 255; s = -1 gives 0 throughout.
    for (int i = 0; i < 256; ++i)
        table.at<uchar>(i) = uchar(std::clamp(std::round(i * (s + 1)), 0.0, 255.0));
    return table;
}

// Works through 8-bit HLS, so the float input is rounded and cut to 0..255 on the way; the
// lightness plane passes unchanged.
cv::Mat recolour(const cv::Mat &work, double hue, double saturation)
{
    cv::Mat b8;
    work.convertTo(b8, CV_8UC3);
    cv::Mat hls;
    cv::cvtColor(b8, hls, cv::COLOR_BGR2HLS);
    std::vector<cv::Mat> planes;
    cv::split(hls, planes);
    cv::Mat shiftedHue, scaledSaturation;
    // Halved because the table counts in half degrees: 30 degrees shift by 15 steps.
    cv::LUT(planes[0], hueTable(int(std::lround(hue / 2))), shiftedHue);
    cv::LUT(planes[2], saturationTable(saturation), scaledSaturation);
    cv::Mat merged;
    cv::merge(std::vector<cv::Mat>{shiftedHue, planes[1], scaledSaturation}, merged);
    cv::Mat bgr;
    cv::cvtColor(merged, bgr, cv::COLOR_HLS2BGR);
    cv::Mat out;
    bgr.convertTo(out, CV_32FC3);
    return out;
}

} // namespace

cv::Mat Hair::hair(const cv::Mat &work, double hue, double saturation, double gloss)
{
    const cv::Mat out = (hue != 0 || saturation != 0) ? recolour(work, hue, saturation) : work.clone();
    if (!(gloss > 0))
        return out;
    const cv::Mat blur = RetouchSurfaces::gauss(out, 0.006 * std::max(work.cols, work.rows));
    const cv::Mat detail = out - blur;
    cv::Mat result;
    // With gloss 1 a pixel of 100 over a blur of 90 becomes 108 + 16 = 124. Float results are not
    // clamped and may pass 255.
    cv::addWeighted(out, 1 + 0.08 * gloss, detail, 1.6 * gloss, 0, result);
    return result;
}

cv::Mat Hair::coverGreyHair(const cv::Mat &work, const cv::Mat &hairMask, double amount)
{
    // Strands much lighter than the hair's average take the average colour and keep 60 % of
    // their fine texture.
    const cv::Scalar mean = cv::mean(work, retouch_util::hardMask(hairMask));
    const double meanLuma = 0.114 * mean[0] + 0.587 * mean[1] + 0.299 * mean[2];
    cv::Mat grey;
    cv::cvtColor(work, grey, cv::COLOR_BGR2GRAY);
    cv::Mat t;
    // A ramp that starts 25 above the average luma and is full at 70 above: with an average of 80,
    // grey 105 gives 0 and 150 gives 1.
    grey.convertTo(t, CV_32F, 1.0 / 45, -(meanLuma + 25) / 45);
    cv::min(cv::max(t, 0), 1, t);
    const cv::Mat selection = t.mul(hairMask);

    cv::Mat blur;
    cv::GaussianBlur(work, blur, cv::Size(5, 5), 1.5);
    const cv::Mat detail = work - blur;
    const cv::Mat tone(work.size(), CV_32FC3, cv::Scalar(mean[0], mean[1], mean[2]));
    cv::Mat target;
    cv::addWeighted(tone, 1, detail, 0.6, 0, target);
    const cv::Mat weight = retouch_util::merge3(selection) * retouch_util::clamp01(amount);
    return work + (target - work).mul(weight);
}

} // namespace lumivare
