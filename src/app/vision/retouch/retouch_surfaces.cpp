/*
 * Mixes two images through a mask, blurs with small or large radii and smooths a surface while
 * keeping part of its texture. Large blurs run on a shrunken copy and are enlarged again with
 * cubic interpolation, since a blurred image has little detail to lose. The float blend and the
 * final texture pass work on bands of rows in parallel: a band writes its own rows of a result
 * allocated beforehand, so bands share no output.
 */
#include "vision/retouch/retouch_surfaces.h"

#include "engine/pixels/parallel_ops.h"
#include "engine/pixels/row_bands.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumivare {

namespace {

constexpr double kBlurSide = 640;
constexpr double kBilateralSide = 1024;
constexpr int kMaxKernel = 61;

// The size scaled by s, never below one pixel so that a thin strip still resizes.
cv::Size scaledSize(cv::Size size, double s)
{
    return {std::max(1, int(std::lround(size.width * s))), std::max(1, int(std::lround(size.height * s)))};
}

// Always odd, as the Gaussian filter requires, and reaching three sigma to either side: 0.8 gives
// 7, 10 gives 61.
int kernelFor(double sigma)
{
    return 2 * int(std::ceil(3 * sigma)) + 1;
}

constexpr int kSurfaceRows = 32;
constexpr int kBlendRows = 32;

// Working buffers of a band in smoothSurface: its rows with their margin as float, and the blur of
// these.
struct SurfaceScratch {
    cv::Mat sourceF;
    cv::Mat blurred;
};

// base + (target - base) x (mask x amount) of float BGR images, one pass over the pixels with
// the float operations of the definition in their order: the scaled mask (unless it is used as
// given), the difference, the product, the sum.
template <typename MaskValue>
void blendRows(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, float amount, bool asGiven,
               const cv::Range &rows, cv::Mat &result)
{
    for (int y = rows.start; y < rows.end; ++y) {
        const float *b = base.ptr<float>(y);
        const float *t = target.ptr<float>(y);
        const MaskValue *m = mask.ptr<MaskValue>(y);
        float *out = result.ptr<float>(y);
        for (int x = 0; x < base.cols; ++x, b += 3, t += 3, out += 3) {
            // An 8-bit mask counts with its raw value, so for 255 to mean full weight the amount
            // has to carry the factor 1/255.
            const float weight = asGiven ? static_cast<float>(m[x]) : static_cast<float>(m[x]) * amount;
            for (int c = 0; c < 3; ++c)
                out[c] = b[c] + (t[c] - b[c]) * weight;
        }
    }
}

cv::Mat blendInBands(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, float amount, bool asGiven)
{
    cv::Mat result(base.size(), CV_32FC3);
    inParallelBands<NoScratch>(base.rows, kBlendRows, [&](const cv::Range &rows, NoScratch &) {
        if (mask.depth() == CV_32F)
            blendRows<float>(base, target, mask, amount, asGiven, rows, result);
        else
            blendRows<std::uint8_t>(base, target, mask, amount, asGiven, rows, result);
    });
    return result;
}

} // namespace

cv::Mat RetouchSurfaces::blend(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, double amount)
{
    const bool asGiven = amount == 1 && mask.depth() == CV_32F;
    // The banded loops read raw row pointers, so types, sizes and channels must match first; other
    // inputs take the OpenCV calls below, which follow the same formula.
    if (base.type() == CV_32FC3 && target.type() == CV_32FC3 && base.size() == target.size() &&
        mask.size() == base.size() && mask.channels() == 1 && (mask.depth() == CV_32F || mask.depth() == CV_8U))
        return blendInBands(base, target, mask, asGiven ? 1.0f : static_cast<float>(amount), asGiven);
    cv::Mat scaled;
    if (!asGiven)
        mask.convertTo(scaled, CV_32F, amount);
    const cv::Mat mask3 = retouch_util::merge3(asGiven ? mask : scaled);
    cv::Mat difference;
    cv::subtract(target, base, difference);
    cv::Mat product;
    cv::multiply(difference, mask3, product);
    cv::Mat result;
    cv::add(base, product, result);
    return result;
}

cv::Mat RetouchSurfaces::gauss(const cv::Mat &image, double sigma)
{
    sigma = std::max(sigma, 0.8);
    const int k = kernelFor(sigma);
    cv::Mat out;
    if (k <= kMaxKernel) {
        parallel_ops::gaussianBlur(image, out, cv::Size(k, k), sigma, 0, cv::BORDER_REFLECT_101);
        return out;
    }
    const double s = double(kMaxKernel) / k;
    cv::Mat shrunk;
    cv::resize(image, shrunk, scaledSize(image.size(), s), 0, 0, cv::INTER_AREA);
    cv::Mat blurred;
    parallel_ops::gaussianBlur(shrunk, blurred, cv::Size(kMaxKernel, kMaxKernel), sigma * s, 0, cv::BORDER_REFLECT_101);
    cv::resize(blurred, out, image.size(), 0, 0, cv::INTER_CUBIC);
    return out;
}

cv::Mat RetouchSurfaces::fastBlur(const cv::Mat &image, double fraction)
{
    // Capped at 1, so small images are not enlarged. A 3200 x 2400 image gives 0.2 and a 640 x 480
    // copy; fraction 0.02 then means sigma 12.8 and a kernel of 79, as the limit of 61 does not
    // apply here.
    const double s = std::min(1.0, kBlurSide / std::max(image.cols, image.rows));
    cv::Mat small;
    cv::resize(image, small, scaledSize(image.size(), s), 0, 0, cv::INTER_AREA);
    const double sigma = std::max(fraction * std::max(small.cols, small.rows), 0.8);
    const int k = kernelFor(sigma);
    cv::Mat blurred;
    parallel_ops::gaussianBlur(small, blurred, cv::Size(k, k), sigma);
    cv::Mat result;
    cv::resize(blurred, result, image.size(), 0, 0, cv::INTER_CUBIC);
    return result;
}

cv::Mat RetouchSurfaces::smoothSurface(const cv::Mat &source, double strength, double texture)
{
    const int L = std::max(source.cols, source.rows);
    const double f = std::min(1.0, kBilateralSide / L);
    cv::Mat small;
    if (f == 1)
        small = source.clone();
    else
        cv::resize(source, small, scaledSize(source.size(), f), 0, 0, cv::INTER_AREA);
    cv::Mat filtered;
    // Strength 0 to 1 raises the colour sigma from 20 to 90, so stronger edges get smoothed too.
    cv::bilateralFilter(small, filtered, 9, 70 * strength + 20, 7);
    small.release();
    cv::Mat enlarged;
    cv::resize(filtered, enlarged, source.size(), 0, 0, cv::INTER_CUBIC);
    filtered.release();

    // smooth layer + (source - its blur) x weight, a band of rows at a time: each band blurs
    // its own float rows and the rows within the kernel's reach around it, which gives the rows
    // a blur of the whole float source gives.
    const double d = std::max(1.0, L / 1500.0);
    // A long side of 3000 gives sigma 2, a kernel of 13 and a reach of 6; up to 1500 sigma stays
    // 1.
    const int k = kernelFor(d);
    const int reach = k / 2;
    // Texture 0.8 at strength 1 leaves a weight of 0.4.
    const auto weight = static_cast<float>(texture * (1 - 0.5 * strength));
    cv::Mat result(source.size(), CV_32FC3);
    inParallelBands<SurfaceScratch>(source.rows, kSurfaceRows, [&](const cv::Range &rows, SurfaceScratch &scratch) {
        // With reach 6, rows 32 to 63 read 26 to 69. The blur's border handling then affects just
        // the margin rows, which are not written out, except at real image edges, where it matches
        // a blur of the whole image.
        const int first = std::max(0, rows.start - reach), last = std::min(source.rows, rows.end + reach);
        source.rowRange(first, last).convertTo(scratch.sourceF, CV_32FC3);
        cv::GaussianBlur(scratch.sourceF, scratch.blurred, cv::Size(k, k), d);
        for (int y = rows.start; y < rows.end; ++y) {
            // The scratch buffers start at row first, while enlarged and result count from the top
            // of the image.
            const float *s = scratch.sourceF.ptr<float>(y - first);
            const float *b = scratch.blurred.ptr<float>(y - first);
            const std::uint8_t *e = enlarged.ptr<std::uint8_t>(y);
            float *out = result.ptr<float>(y);
            for (int i = 0; i < 3 * source.cols; ++i)
                out[i] = static_cast<float>(e[i]) + (s[i] - b[i]) * weight;
        }
    });
    return result;
}

} // namespace lumivare
