#include "engine/pixels/effects.h"

#include "engine/pixels/band_resize.h"
#include "engine/pixels/finish_steps.h"
#include "engine/pixels/row_bands.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumivare {

namespace {

// Rounds halves away from zero, as std::round does.
int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

// The size of an auxiliary image computed at a long side of `longSide`, each side at least 2.
cv::Size scaledSize(cv::Size size, double longSide)
{
    const double s = longSide / std::max(size.width, size.height);
    return {std::max(2, roundToInt(size.width * s)), std::max(2, roundToInt(size.height * s))};
}

void merge3Into(const cv::Mat &plane, cv::Mat &out)
{
    const cv::Mat planes[] = {plane, plane, plane};
    cv::merge(planes, 3, out);
}

// Rows of noise per stripe: a stripe's values depend only on the seed and its first row, never
// on the number of threads.
constexpr int kNoiseRows = 64;

// A generator state for one stripe (splitmix64 of the draw and the stripe), never 0.
std::uint64_t mixedSeed(std::uint64_t draw, int stripe)
{
    std::uint64_t z = draw * 0x100000001ULL + static_cast<std::uint64_t>(stripe) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z == 0 ? 1 : z;
}

// The step applied to every band of the image, bands in parallel.
template <typename Step>
void inStepBands(cv::Mat &image, const Step &step)
{
    inParallelBands<FinishScratch>(image.rows, Finish::kParallelBandRows,
                                   [&](const cv::Range &rows, FinishScratch &scratch) {
                                       cv::Mat band = image.rowRange(rows);
                                       step.apply(band, rows, scratch);
                                   });
}

} // namespace

void Finish::inBands(cv::Mat &image, const cv::Mat &auxiliary, const BandStep &step)
{
    for (int offset = 0; offset < image.rows; offset += kBandRows) {
        const int rows = std::min(kBandRows, image.rows - offset);
        cv::Mat band = image.rowRange(offset, offset + rows);
        const cv::Mat auxiliaryBand = auxiliary.rowRange(offset, offset + rows);
        step(band, auxiliaryBand);
    }
}

cv::Mat Finish::merge3(const cv::Mat &plane)
{
    cv::Mat out;
    merge3Into(plane, out);
    return out;
}

// Grain.

cv::Size Finish::grainNoiseSize(cv::Size photo)
{
    return scaledSize(photo, 2000.0);
}

cv::Mat Finish::grainNoise(cv::Size size)
{
    cv::Mat noise(size, CV_32F);
    const std::uint64_t seed = cv::theRNG().next();
    lumivare::inParallelBands<NoScratch>(noise.rows, kNoiseRows, [&](const cv::Range &rows, NoScratch &) {
        cv::RNG stripe(mixedSeed(seed, rows.start));
        cv::Mat part = noise.rowRange(rows);
        stripe.fill(part, cv::RNG::NORMAL, 0.0, 1.0);
    });
    return noise;
}

cv::Mat Finish::grainFromNoise(const cv::Mat &noise, double amount)
{
    // Each stripe is blurred as a view of the whole noise, so the filter reads the real
    // neighbours across stripe edges and the result equals one blur of the whole.
    cv::Mat grain8(noise.size(), CV_8U);
    lumivare::inParallelBands<cv::Mat>(noise.rows, kNoiseRows, [&](const cv::Range &rows, cv::Mat &blurred) {
        cv::GaussianBlur(noise.rowRange(rows), blurred, cv::Size(3, 3), 0.6);
        cv::Mat out = grain8.rowRange(rows);
        blurred.convertTo(out, CV_8U, amount * 12.0, 128.0);
    });
    return grain8;
}

void Finish::grain(cv::Mat &image, double amount)
{
    const GrainStep step(image.size(), amount);
    inStepBands(image, step);
}

// Vignette.

cv::Mat Finish::vignetteTable(double amount)
{
    constexpr int kTable = 128;
    cv::Mat table(kTable, kTable, CV_32F);
    for (int i = 0; i < kTable; ++i) {
        auto *row = table.ptr<float>(i);
        const double v = (i + 0.5) / kTable * 2.0 - 1.0;
        for (int j = 0; j < kTable; ++j) {
            const double u = (j + 0.5) / kTable * 2.0 - 1.0;
            const double r = std::sqrt(u * u + v * v) / 1.4142135623730951;
            const double t = std::clamp((r - 0.35) / 0.65, 0.0, 1.0);
            const double s = t * t * (3.0 - 2.0 * t);
            row[j] = static_cast<float>((1.0 - s * (amount * 0.65)) * 16384.0);
        }
    }
    cv::Mat table16;
    table.convertTo(table16, CV_16U);
    return table16;
}

void Finish::vignette(cv::Mat &image, double amount)
{
    const VignetteStep step(image.size(), amount);
    inStepBands(image, step);
}

// Clarity.

cv::Mat Finish::claritySmallBase(const cv::Mat &image)
{
    const cv::Mat small = areaShrunkGrey(image, scaledSize(image.size(), 400.0));
    cv::Mat blurred;
    cv::GaussianBlur(small, blurred, cv::Size(0, 0), 6.0);
    return blurred;
}

void Finish::clarity(cv::Mat &image, double amount)
{
    const ClarityStep step(image, amount);
    inStepBands(image, step);
}

std::array<cv::Point2f, 4> Finish::perspectiveCorners(cv::Size size, double vertical, double horizontal)
{
    const double w = size.width, h = size.height;
    // top-left, top-right, bottom-right, bottom-left
    double x[4] = {0, w, w, 0};
    double y[4] = {0, 0, h, h};
    const double e = std::abs(vertical) * 0.2;
    if (vertical > 0) {
        x[0] = e * w;
        x[1] = w - e * w;
    } else if (vertical < 0) {
        x[3] = e * w;
        x[2] = w - e * w;
    }
    const double f = std::abs(horizontal) * 0.2;
    if (horizontal > 0) {
        y[0] += f * h;
        y[3] -= f * h;
    } else if (horizontal < 0) {
        y[1] += f * h;
        y[2] -= f * h;
    }
    std::array<cv::Point2f, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = cv::Point2f(static_cast<float>(std::round(x[i])), static_cast<float>(std::round(y[i])));
    return corners;
}

cv::Mat Finish::perspective(const cv::Mat &image, double vertical, double horizontal)
{
    const auto source = perspectiveCorners(image.size(), vertical, horizontal);
    const auto w = static_cast<float>(image.cols), h = static_cast<float>(image.rows);
    const cv::Point2f target[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const cv::Mat m = cv::getPerspectiveTransform(source.data(), target);
    cv::Mat out;
    cv::warpPerspective(image, out, m, image.size(), cv::INTER_CUBIC, cv::BORDER_REFLECT);
    return out;
}

} // namespace lumivare
