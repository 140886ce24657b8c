// The sky mask and the sky edits.
#include "retouch_fixtures.h"

#include "support/case_name.h"
#include "vision/retouch/background_sky.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace lumivare::testing {
namespace {

cv::Mat uniformWork(int width, int height, const cv::Scalar &bgr)
{
    return cv::Mat(height, width, CV_32FC3, bgr);
}

// White cloud at the top left, blue sky at the top right, a grey middle, a blue wall at the bottom.
cv::Mat skyScene()
{
    cv::Mat work = uniformWork(256, 200, cv::Scalar::all(120));
    work(cv::Rect(0, 0, 128, 60)).setTo(cv::Scalar::all(250));
    work(cv::Rect(128, 0, 128, 60)).setTo(cv::Scalar(220, 150, 80));
    work(cv::Rect(0, 160, 256, 40)).setTo(cv::Scalar(220, 150, 80));
    return work;
}

TEST(SkyMask, CountsBrightOrBlueBackgroundHighInTheFrame)
{
    const cv::Mat mask = BackgroundSky::skyMask(skyScene(), uniformAnalysis({{Segment::background, 1.0f}}));
    ASSERT_EQ(mask.size(), cv::Size(256, 200));
    EXPECT_NEAR(mask.at<float>(20, 40), 1, 0.02);   // cloud
    EXPECT_NEAR(mask.at<float>(20, 200), 1, 0.02);  // blue sky
    EXPECT_NEAR(mask.at<float>(110, 128), 0, 1e-6); // grey
    EXPECT_NEAR(mask.at<float>(185, 128), 0, 1e-6); // the wall in the bottom fifth
}

TEST(SkyMask, WithoutBackgroundIsZeroAndTheSkyIsLeftAlone)
{
    const cv::Mat work = skyScene();
    const cv::Mat mask = BackgroundSky::skyMask(work, uniformAnalysis({{Segment::bodySkin, 1.0f}}));
    EXPECT_EQ(cv::countNonZero(mask), 0);
    EXPECT_EQ(maxDifference(BackgroundSky::sky(work, mask, SkyStyle::sunset, 1), work), 0);
}

struct SkyCase {
    const char *name;
    SkyStyle style;
    double enhance;
    int height;
    float mask;
    int row;
    cv::Vec3f expected; // B, G, R; the image is (100, 100, 100) before
};

class Sky : public ::testing::TestWithParam<SkyCase> {};

TEST_P(Sky, BlendsTheStyleAndTheDeeperBlueThroughTheMask)
{
    const SkyCase &c = GetParam();
    const cv::Mat work = uniformWork(5, c.height, cv::Scalar::all(100));
    const cv::Mat out = BackgroundSky::sky(work, cv::Mat(c.height, 5, CV_32F, cv::Scalar(c.mask)), c.style, c.enhance);
    const cv::Vec3f px = out.at<cv::Vec3f>(c.row, 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(px[k], c.expected[k], 1e-3) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, Sky,
    ::testing::Values(SkyCase{"nothing", SkyStyle::none, 0, 3, 1, 1, {100, 100, 100}},
                      SkyCase{"unknownStyle", SkyStyle(9), 0, 3, 1, 1, {100, 100, 100}},
                      // Not taken modulo 2^32: that would be the sunset.
                      SkyCase{"styleBeyondInt", SkyStyle((qint64(1) << 32) + 2), 0, 3, 1, 1, {100, 100, 100}},
                      SkyCase{"oneRowTakesTheTop", SkyStyle::clearBlue, 0, 1, 1, 0, {235, 140, 60}},
                      SkyCase{"lastRowTakesTheBottom", SkyStyle::sunset, 0, 3, 1, 2, {90, 170, 255}},
                      // 0.5^0.8 = 0.5743 of the way from the top colour.
                      SkyCase{"middleRow", SkyStyle::sunset, 0, 3, 1, 1, {115.539f, 131.691f, 197.537f}},
                      SkyCase{"halfMask", SkyStyle::overcast, 0, 1, 0.5f, 0, {152.5f, 150, 147.5f}},
                      SkyCase{"deeperBlue", SkyStyle::none, 1, 3, 1, 1, {108, 94, 82}},
                      SkyCase{"deeperBlueHalfMask", SkyStyle::none, 1, 3, 0.5f, 1, {104, 97, 91}},
                      SkyCase{"noMask", SkyStyle::dusk, 1, 3, 0, 1, {100, 100, 100}}),
    CaseName());

} // namespace
} // namespace lumivare::testing
