/*
 * Derives automatic colour settings from a photo and moves a photo's colours towards given Lab
 * statistics. autoColor only measures a shrunken copy and returns a new record. labStats yields
 * the six numbers that match aims for. match passes over the image twice in bands of rows, first
 * measuring, then rewriting the pixels in place; both passes use toLab, so all numbers share one
 * scale.
 */
#include "vision/airetouch/smart_color.h"

#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivare {

namespace {

constexpr double kWorkingSide = 800;
constexpr double kTargetGrey = 0.46;

// Takes the 98 % level: from 246 up highlights are pulled down, 200 to 245 is left alone, and a
// dull 180 gets 0.15.
double highlightsFor(int hi)
{
    if (hi >= 246)
        return -0.35;
    return hi >= 200 ? 0 : 0.15;
}

double shadowsFor(int lo)
{
    if (lo <= 7)
        return 0.25;
    return lo <= 40 ? 0 : -0.15;
}

// The first levels at which the running count of the 8-bit grey image reaches 2 % and 98 %.
std::pair<int, int> percentileLevels(const cv::Mat &grey)
{
    std::array<double, 256> histogram{};
    for (int y = 0; y < grey.rows; ++y) {
        const uchar *row = grey.ptr<uchar>(y);
        for (int x = 0; x < grey.cols; ++x)
            ++histogram[row[x]];
    }
    const double n = double(grey.total());
    int lo = 255;
    int hi = 255;
    bool loFound = false;
    double running = 0;
    for (int level = 0; level < 256; ++level) {
        running += histogram[size_t(level)];
        // With 1000 pixels, lo is the level where the count reaches 20 and hi where it reaches
        // 980.
        if (!loFound && running >= 0.02 * n) {
            lo = level;
            loFound = true;
        }
        if (running >= 0.98 * n) {
            hi = level;
            break;
        }
    }
    return {lo, hi};
}

} // namespace

cv::Mat SmartColor::small(const cv::Mat &image)
{
    // Never enlarges: 4000 x 3000 gives 0.2 and so 800 x 600, while 640 x 480 is capped at 1 and
    // copied.
    const double s = std::min(kWorkingSide / std::max(image.cols, image.rows), 1.0);
    if (s >= 1)
        return image.clone();
    cv::Mat out;
    cv::resize(image, out, cv::Size(int(std::lround(image.cols * s)), int(std::lround(image.rows * s))), 0, 0,
               cv::INTER_AREA);
    return out;
}

cv::Mat SmartColor::toLab(const cv::Mat &image)
{
    cv::Mat f;
    image.convertTo(f, CV_32FC3, 1.0 / 255);
    cv::Mat lab;
    cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
    return lab;
}

void SmartColor::bands(cv::Mat &image, const std::function<void(cv::Mat &band)> &action)
{
    for (int offset = 0; offset < image.rows; offset += kBandRows) {
        // A view of the image's own rows, so whatever action writes lands in the image; the last
        // band may be shorter.
        cv::Mat band = image.rowRange(offset, offset + std::min(kBandRows, image.rows - offset));
        action(band);
    }
}

Adjustments SmartColor::autoColor(const cv::Mat &image, const Adjustments &adjustments)
{
    const cv::Mat shrunk = small(image);
    cv::Mat f;
    shrunk.convertTo(f, CV_32FC3, 1.0 / 255);
    const cv::Scalar bgr = cv::mean(f);
    const double B = bgr[0], G = bgr[1], R = bgr[2];

    // A bluish photo gets a positive (warming) temperature, a greenish one a positive tint.
    const double q = R > 0.001 ? B / R : 1;
    // Equal blue and red give 0; blue 1.2 times red gives about 0.25.
    const double temperature = std::clamp((q - 1) * 4 / (q + 1) * 0.7, -0.6, 0.6);
    const double tint = G > 0.001 ? std::clamp((1 - ((B + R) / 2) / G) / 0.2 * 0.6, -0.5, 0.5) : 0;

    cv::Mat grey;
    cv::cvtColor(shrunk, grey, cv::COLOR_BGR2GRAY);
    cv::Mat gf;
    grey.convertTo(gf, CV_32F, 1.0 / 255);
    cv::Scalar m, sd;
    cv::meanStdDev(gf, m, sd);
    const auto [lo, hi] = percentileLevels(grey);

    // A mean grey of 0.23 is one stop below the target and gives 0.8.
    const double exposure = std::clamp(std::log2(kTargetGrey / std::clamp(m[0], 0.02, 0.98)) * 0.8, -1.5, 1.5);
    const double contrast = std::clamp((0.21 - sd[0]) / 0.21 * 0.8, -0.3, 0.5);
    return adjustments.copyWith({
        .exposure = exposure,
        .contrast = contrast,
        .highlights = highlightsFor(hi),
        .shadows = shadowsFor(lo),
        .temperature = temperature,
        .tint = tint,
        .vibrance = std::max(adjustments.vibrance, 0.1),
    });
}

LabStats SmartColor::labStats(const cv::Mat &image)
{
    const cv::Mat lab = toLab(image);
    cv::Scalar mean, dev;
    cv::meanStdDev(lab, mean, dev);
    return {mean[0], dev[0], mean[1], dev[1], mean[2], dev[2]};
}

void SmartColor::match(cv::Mat &image, const LabStats &stats, double strength)
{
    if (image.empty())
        return;
    retouch_util::requireBgr8(image, "colour match");

    // The whole image's statistics, gathered band by band.
    std::array<double, 3> sum{}, sq{};
    double count = 0;
    bands(image, [&](cv::Mat &band) {
        const cv::Mat lab = toLab(band);
        cv::Scalar mean, dev;
        cv::meanStdDev(lab, mean, dev);
        const double n = double(band.total());
        for (int i = 0; i < 3; ++i) {
            sum[size_t(i)] += n * mean[i];
            // Deviation squared plus mean squared is the band's mean square, which can be summed
            // across bands. Averaging the deviations instead would lose the differences between
            // bands.
            sq[size_t(i)] += n * (dev[i] * dev[i] + mean[i] * mean[i]);
        }
        count += n;
    });
    if (count == 0)
        return;

    const std::array<double, 3> targetMean = {stats.meanL, stats.meanA, stats.meanB};
    const std::array<double, 3> targetDev = {stats.devL, stats.devA, stats.devB};
    std::array<double, 3> scale{}, offset{};
    for (size_t i = 0; i < 3; ++i) {
        const double mu = sum[i] / count;
        const double sd = std::sqrt(std::max(0.0, sq[i] / count - mu * mu));
        // A uniform channel keeps its spread and is only shifted.
        const double h = sd > 0.001 ? targetDev[i] / sd : 1;
        // Blends the full match with no change. With mean 50, target 60, h 2 and strength 0.5,
        // scale is 1.5 and offset -20, so 50 becomes 55, halfway there.
        scale[i] = (h - 1) * strength + 1;
        offset[i] = (targetMean[i] - mu * h) * strength;
    }

    bands(image, [&](cv::Mat &band) {
        const cv::Mat lab = toLab(band);
        std::vector<cv::Mat> channels;
        cv::split(lab, channels);
        std::vector<cv::Mat> moved(3);
        for (int i = 0; i < 3; ++i)
            channels[size_t(i)].convertTo(moved[size_t(i)], CV_32F, scale[size_t(i)], offset[size_t(i)]);
        cv::Mat merged;
        cv::merge(moved, merged);
        cv::Mat bgr;
        cv::cvtColor(merged, bgr, cv::COLOR_Lab2BGR);
        cv::Mat out;
        bgr.convertTo(out, CV_8UC3, 255);
        // Size and type match the view, so the pixels are written into the image instead of a new
        // buffer.
        out.copyTo(band);
    });
}

} // namespace lumivare
