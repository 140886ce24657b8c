// The sky mask and the sky edits: a deeper blue and a replacement by a colour gradient.
#include "vision/retouch/background_sky.h"
#include "vision/retouch/retouch_surfaces.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivare {

namespace {

// The colour test runs on this fixed grid, so the 5 x 5 blur after it covers the same share of
// each side in any image.
constexpr int kMaskSide = 128;

struct Gradient {
    cv::Vec3d top;    // B, G, R of the first row
    cv::Vec3d bottom; // of the last row
};

// Indexed by SkyStyle::clearBlue .. SkyStyle::overcast, less one.
const std::array<Gradient, 4> kGradients = {{
    {{235, 140, 60}, {250, 215, 170}},  // clear blue
    {{150, 80, 120}, {90, 170, 255}},   // sunset
    {{110, 50, 40}, {170, 120, 200}},   // dusk
    {{205, 200, 195}, {230, 228, 225}}, // overcast
}};

cv::Mat gradientImage(const Gradient &g, int width, int height)
{
    cv::Mat column(height, 1, CV_32FC3);
    for (int y = 0; y < height; ++y) {
        // The exponent below 1 moves the change towards the top: halfway down, d is already 0.57.
        // The divisor of at least 1 keeps a one-row image from dividing by zero.
        const double d = std::pow(double(y) / std::max(height - 1, 1), 0.8);
        const cv::Vec3d c = g.top + (g.bottom - g.top) * d;
        column.at<cv::Vec3f>(y) = cv::Vec3f(float(c[0]), float(c[1]), float(c[2]));
    }
    cv::Mat grad;
    // The colour depends on the row alone, so one computed column serves the whole width.
    cv::repeat(column, 1, width, grad);
    return grad;
}

} // namespace

cv::Mat BackgroundSky::skyMask(const cv::Mat &work, const PhotoAnalysis &analysis)
{
    const cv::Mat bg = analysis.mask({Segment::background}, kMaskSide, kMaskSide, 0);
    cv::Mat small;
    cv::resize(work, small, cv::Size(kMaskSide, kMaskSide), 0, 0, cv::INTER_AREA);
    small.convertTo(small, CV_32F);
    cv::Mat m(kMaskSide, kMaskSide, CV_32F);
    for (int i = 0; i < kMaskSide; ++i) {
        // Rows in the upper 45 % count fully, rows below 80 % of the height never.
        const double fade = std::clamp((double(i) / kMaskSide - 0.45) / 0.35, 0.0, 1.0);
        const float *b = bg.ptr<float>(i);
        const auto *px = small.ptr<cv::Vec3f>(i);
        float *out = m.ptr<float>(i);
        for (int j = 0; j < kMaskSide; ++j) {
            const double B = px[j][0], G = px[j][1], R = px[j][2];
            // Blue over red starts to count at 5 levels and is full at 40: B 200 and R 180 give
            // 0.43.
            const double blue = std::clamp((B - R - 5) / 35, 0.0, 1.0);
            // Luma counts from 150 and is full at 210, which admits white or grey sky that the
            // blue test drops.
            const double bright = std::clamp((0.299 * R + 0.587 * G + 0.114 * B - 150) / 60, 0.0, 1.0);
            // Either test is enough, as the larger one decides. Row 80 lies at 0.625 of the
            // height, where fade is 0.5, so a full background pixel of clear blue gets 0.5.
            out[j] = float(b[j] * (1 - fade) * std::max(blue, bright));
        }
    }
    cv::Mat blurred;
    cv::GaussianBlur(m, blurred, cv::Size(5, 5), 1.5);
    cv::Mat result;
    cv::resize(blurred, result, work.size(), 0, 0, cv::INTER_CUBIC);
    return result;
}

cv::Mat BackgroundSky::sky(const cv::Mat &work, const cv::Mat &skyMask, SkyStyle style, double enhance)
{
    cv::Mat cur = work.clone();
    if (enhance > 0) {
        std::vector<cv::Mat> bgr;
        cv::split(cur, bgr);
        cv::Mat b, g, r;
        // At enhance 1, blue 200 becomes 216 and red 100 becomes 82.
        bgr[0].convertTo(b, CV_32F, 1 + 0.08 * enhance);
        bgr[1].convertTo(g, CV_32F, 1 - 0.06 * enhance);
        bgr[2].convertTo(r, CV_32F, 1 - 0.18 * enhance);
        cv::Mat deeper;
        cv::merge(std::vector<cv::Mat>{b, g, r}, deeper);
        cur = RetouchSurfaces::blend(cur, deeper, skyMask);
    }
    // Other styles end here with any deepening kept, so the index below stays inside the table.
    if (style < SkyStyle::clearBlue || style > SkyStyle::overcast)
        return cur;
    const Gradient &gradient = kGradients[size_t(style) - size_t(SkyStyle::clearBlue)];
    return RetouchSurfaces::blend(cur, gradientImage(gradient, work.cols, work.rows), skyMask);
}

} // namespace lumivare
