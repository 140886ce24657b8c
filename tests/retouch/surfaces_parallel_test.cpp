// The blend and the smooth surface of the retouch, now one pass in parallel bands, against the
// serial operations that define them.
#include "retouch_fixtures.h"

#include "vision/retouch/retouch_surfaces.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace lumivare::testing {
namespace {

// The definition the parallel blend must match: base + (target - base) * mask * amount, with the
// one mask plane repeated for the three channels.
cv::Mat serialBlend(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, double amount)
{
    // A float mask at amount 1 is used untouched. Any other is converted and multiplied by the
    // amount alone, with no division by 255: a byte of 200 at amount 0.37 weighs 74.
    const bool asGiven = amount == 1 && mask.depth() == CV_32F;
    cv::Mat scaled;
    if (!asGiven)
        mask.convertTo(scaled, CV_32F, amount);
    const cv::Mat plane = asGiven ? mask : scaled;
    cv::Mat mask3, difference, product, result;
    cv::merge(std::vector<cv::Mat>{plane, plane, plane}, mask3);
    cv::subtract(target, base, difference);
    cv::multiply(difference, mask3, product);
    cv::add(base, product, result);
    return result;
}

cv::Mat serialSmoothSurface(const cv::Mat &source, double strength, double texture)
{
    const int L = std::max(source.cols, source.rows);
    // Only photos longer than 1024 are filtered at reduced size. The 3100 x 70 fixture gives f =
    // 0.330 and a small image of 1024 x 23; max(1, ...) keeps a very thin photo from rounding to
    // no rows.
    const double f = std::min(1.0, 1024.0 / L);
    cv::Mat small, filtered, enlarged, smooth, sourceF, blurred, detail, result;
    if (f == 1)
        small = source.clone();
    else
        cv::resize(
            source, small,
            cv::Size(std::max(1, int(std::lround(source.cols * f))), std::max(1, int(std::lround(source.rows * f)))), 0,
            0, cv::INTER_AREA);
    // The colour sigma grows with strength: 90 at 1 and 62 at 0.6.
    cv::bilateralFilter(small, filtered, 9, 70 * strength + 20, 7);
    cv::resize(filtered, enlarged, source.size(), 0, 0, cv::INTER_CUBIC);
    enlarged.convertTo(smooth, CV_32FC3);
    source.convertTo(sourceF, CV_32FC3);
    const double d = std::max(1.0, L / 1500.0);
    // The kernel reaches three sigmas each way: L = 3100 gives d = 2.07 and k = 15, while photos
    // up to 1500 long get d = 1 and k = 7.
    const int k = 2 * int(std::ceil(3 * d)) + 1;
    cv::GaussianBlur(sourceF, blurred, cv::Size(k, k), d);
    cv::subtract(sourceF, blurred, detail);
    // Stronger smoothing returns less detail: texture 0.4 weighs 0.2 at strength 1 and 0.28 at
    // 0.6.
    cv::addWeighted(smooth, 1, detail, texture * (1 - 0.5 * strength), 0, result);
    return result;
}

struct Fixture {
    const char *name;
    cv::Size size;
    bool region;
};
// Odd sizes, one row, the edge of the 32-row bands, a photo long enough for a wider detail blur
// (7 rows of reach), and a region of a larger image.
const Fixture kFixtures[] = {{"odd", {37, 23}, false},
                             {"one row", {61, 1}, false},
                             {"band edge", {23, 33}, false},
                             {"long", {3100, 70}, false},
                             {"region", {41, 90}, true}};

cv::Mat photoFor(const Fixture &f)
{
    // The region lies inside an image 10 wider and 8 taller, so its rows aren't contiguous in
    // memory. The serial version copies it before filtering, so the pixels around it must not
    // count.
    const cv::Mat whole = texturedImage(f.size.width + (f.region ? 10 : 0), f.size.height + (f.region ? 8 : 0));
    return f.region ? whole(cv::Rect(cv::Point(4, 5), f.size)) : whole;
}

TEST(RetouchSurfacesParallel, BlendIsTheSerialBlend)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        cv::Mat base, target;
        photoFor(f).convertTo(base, CV_32FC3);
        cv::Mat shifted = photoFor(f).clone();
        cv::flip(shifted, shifted, 1);
        shifted.convertTo(target, CV_32FC3, 1.1, -7);
        cv::Mat floatMask(f.size, CV_32F), byteMask(f.size, CV_8U);
        // Reaches below 0 and above 1, so a clamp in only one of the two versions would show.
        cv::RNG(5).fill(floatMask, cv::RNG::UNIFORM, -0.2, 1.2);
        // The upper bound is exclusive, so 255 occurs.
        cv::RNG(6).fill(byteMask, cv::RNG::UNIFORM, 0, 256);
        for (const cv::Mat *mask : {&floatMask, &byteMask}) {
            for (const double amount : {1.0, 0.37}) {
                SCOPED_TRACE(::testing::Message() << "mask depth " << mask->depth() << " amount " << amount);
                const cv::Mat blended = RetouchSurfaces::blend(base, target, *mask, amount);
                // No tolerance: both must round alike.
                EXPECT_EQ(maxDifference(blended, serialBlend(base, target, *mask, amount)), 0.0);
            }
        }
    }
}

TEST(RetouchSurfacesParallel, SmoothSurfaceIsTheSerialOneWithinItsLastFloatBit)
{
    for (const Fixture &f : kFixtures) {
        for (const double strength : {1.0, 0.6}) {
            SCOPED_TRACE(::testing::Message() << f.name << " strength " << strength);
            const cv::Mat source = photoFor(f);
            const cv::Mat surface = RetouchSurfaces::smoothSurface(source, strength, 0.4);
            const cv::Mat expected = serialSmoothSurface(source, strength, 0.4);
            ASSERT_EQ(surface.type(), CV_32FC3);
            EXPECT_LE(maxDifference(surface, expected), 1e-3);
        }
    }
}

} // namespace
} // namespace lumivare::testing
