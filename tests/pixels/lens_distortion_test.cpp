// The lens distortion field: where it samples, and the pixels it gives.
#include "engine/pixels/lens_distortion.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace lumivare {
namespace {

// 8-bit BGR images: every channel the column (alongX) or the row index; light, nowhere flat.
cv::Mat ramp(int width, int height, bool alongX)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b::all(uchar(alongX ? x : y));
    return image;
}

cv::Mat textured(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(140 + (x * 7 + y * 3) % 30), uchar(170 + (x * 5 + y * 11) % 30),
                                                  uchar(190 + (x * 3 + y * 5) % 30));
    return image;
}

std::uint64_t fnv1a(const cv::Mat &image)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < image.rows; ++y) {
        const uchar *row = image.ptr<uchar>(y);
        for (size_t i = 0; i < image.cols * image.elemSize(); ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

struct LensCase {
    const char *name;
    double amount;
    bool alongX; // the ramp runs along x (else along y)
    cv::Point pixel;
    int expected;
};

class LensDistortion : public ::testing::TestWithParam<LensCase> {};

TEST_P(LensDistortion, SamplesAtTheScaledRadius)
{
    // 200 x 100: centre (100, 50), R = 111.8. A ramp's value is the position it was sampled at.
    const LensCase &c = GetParam();
    const cv::Mat image = ramp(200, 100, c.alongX);
    const cv::Mat out = lensDistortion(image, c.amount);
    ASSERT_EQ(out.size(), image.size());
    EXPECT_EQ(out.at<cv::Vec3b>(c.pixel)[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, LensDistortion,
                         ::testing::Values(
                             // Amount 1: 0.82 of the distance near the centre, 0.82 x 0.82 = 0.6724 at the corners.
                             LensCase{"nearTheCentre", 1, true, {110, 50}, 108},
                             LensCase{"cornerX", 1, true, {0, 0}, 33}, LensCase{"cornerY", 1, false, {0, 0}, 16},
                             // Amount -1: 1.18 at the corner, which falls outside and is reflected (-18 -> 17).
                             LensCase{"pincushionCentre", -1, true, {110, 50}, 110},
                             LensCase{"pincushionCorner", -1, true, {0, 0}, 17}),
                         lumivare::testing::CaseName());

TEST(LensDistortionEdges, AmountZeroGivesTheImageBackUpToItsEdges)
{
    const cv::Mat image = textured(300, 170);
    EXPECT_EQ(cv::norm(lensDistortion(image, 0), image, cv::NORM_INF), 0);
}

TEST(LensDistortionPixels, KeepTheirValues)
{
    const cv::Mat image = textured(96, 64);
    EXPECT_EQ(fnv1a(lensDistortion(image, 0.6)), 0x704113825b701b76ull);
    EXPECT_EQ(fnv1a(lensDistortion(image, -0.4)), 0xbe131c3d30c0fa37ull);
    EXPECT_EQ(image.at<cv::Vec3b>(0, 0), cv::Vec3b(140, 170, 190)) << "the input was changed";
}

} // namespace
} // namespace lumivare
