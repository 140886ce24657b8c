// Automatic colour settings, Lab statistics and the colour match.
#include "airetouch_fixtures.h"

#include "support/case_name.h"
#include "vision/airetouch/smart_color.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumivare::testing {
namespace {

struct AutoCase {
    const char *name;
    cv::Mat image;
    double givenVibrance;
    // exposure, contrast, highlights, shadows, temperature, tint, vibrance
    std::array<double, 7> expected;
};

class AutoColor : public ::testing::TestWithParam<AutoCase> {};

TEST_P(AutoColor, SetsTheLightAndColourSliders)
{
    const AutoCase &c = GetParam();
    const Adjustments given{.exposure = 1, .saturation = 0.3, .vibrance = c.givenVibrance, .skinSmooth = 0.7};
    const Adjustments out = SmartColor::autoColor(c.image, given);
    const std::array<double, 7> got{out.exposure,    out.contrast, out.highlights, out.shadows,
                                    out.temperature, out.tint,     out.vibrance};
    const char *names[] = {"exposure", "contrast", "highlights", "shadows", "temperature", "tint", "vibrance"};
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i], 1e-4) << names[i];
    EXPECT_EQ(out.saturation, 0.3);
    EXPECT_EQ(out.skinSmooth, 0.7);
}

INSTANTIATE_TEST_SUITE_P(
    Images, AutoColor,
    ::testing::Values(
        // Blue cast: greys 137 and 66 (mean 0.398, deviation 0.139), 2 % and 98 % points at 66 and 137.
        AutoCase{"blueCast",
                 twoToneImage(40, 50, 25, {170, 140, 120}, {90, 70, 50}),
                 0,
                 {0.166979, 0.269655, 0.15, -0.15, 0.586047, -0.071429, 0.1}},
        // Green cast, flat: the contrast and the tint reach their limits.
        AutoCase{"flatGreenCast",
                 uniformImage(40, 50, {90, 140, 100}),
                 0.4,
                 {-0.045343, 0.5, 0.15, -0.15, -0.147368, 0.5, 0.4}},
        // 2 % of the pixels at level 7: shadows lift; one level brighter: no shadow change.
        AutoCase{"darkestTwoPercentAt7",
                 twoToneImage(50, 100, 2, cv::Vec3b::all(7), cv::Vec3b::all(100)),
                 -0.2,
                 {0.205832, 0.5, 0.15, 0.25, 0, 0, 0.1}},
        AutoCase{"darkestTwoPercentAt8",
                 twoToneImage(50, 100, 2, cv::Vec3b::all(8), cv::Vec3b::all(100)),
                 0,
                 {0.205597, 0.5, 0.15, 0, 0, 0, 0.1}},
        // Harsh black and white halves: highlights pulled down, contrast at its lower limit.
        AutoCase{"harsh",
                 twoToneImage(40, 50, 25, cv::Vec3b::all(250), cv::Vec3b::all(10)),
                 0,
                 {-0.118647, -0.3, -0.35, 0, 0, 0, 0.1}}),
    CaseName());

TEST(LabStats, MeasureMeanAndDeviationOfLab)
{
    const QList<double> stats =
        SmartColor::labStats(twoToneImage(30, 20, 10, cv::Vec3b::all(255), cv::Vec3b::all(0))).toList();
    ASSERT_EQ(stats.size(), 6);
    const double expected[] = {50, 50, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(stats[i], expected[i], 0.01) << i;
}

// L, a and b of the colours below: (90, 150, 220) 67.9, 20.2, 41.9; (120, 90, 60) 37.2, -2.1, -20.4;
// (70, 140, 200) 62.9, 15.9, 45.6; (140, 110, 80) 45.3, -2.6, -19.9. Two images with the same
// split of two colours, each larger in L, a and b at the top: a full match maps one onto the other.
TEST(ColorMatch, MeasuresAndRewritesEveryBand)
{
    const int rows = 300; // bands of 256 and 44 rows
    const LabStats target = SmartColor::labStats(twoToneImage(20, rows, 256, {70, 140, 200}, {140, 110, 80}));
    cv::Mat image = twoToneImage(20, rows, 256, {90, 150, 220}, {120, 90, 60});

    SmartColor::match(image, target, 1);

    for (const auto &[y, expected] :
         {std::pair{0, cv::Vec3b(70, 140, 200)}, std::pair{255, cv::Vec3b(70, 140, 200)},
          std::pair{256, cv::Vec3b(140, 110, 80)}, std::pair{299, cv::Vec3b(140, 110, 80)}}) {
        const cv::Vec3b got = image.at<cv::Vec3b>(y, 10);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], expected[c], 1) << "row " << y << " channel " << c;
    }
}

TEST(ColorMatch, StrengthMovesThatFractionOfTheWay)
{
    // A uniform grey (L 42.37, a = b = 0) keeps its zero spread and is only shifted.
    cv::Mat image = uniformImage(30, 20, cv::Vec3b::all(100));
    SmartColor::match(image, {62.37, 9, 10, 9, -20, 9}, 0.5);
    const QList<double> stats = SmartColor::labStats(image).toList();
    EXPECT_NEAR(stats[0], 52.37, 0.5);
    EXPECT_NEAR(stats[2], 5, 0.5);
    EXPECT_NEAR(stats[4], -10, 0.5);
    EXPECT_LT(stats[1], 0.01);
}

TEST(ColorMatch, StrengthZeroOnlyRoundTripsThroughLab)
{
    const cv::Mat original = texturedImage(40, 30);
    cv::Mat image = original.clone();
    SmartColor::match(image, {90, 2, 40, 2, -40, 2}, 0);
    EXPECT_LE(cv::norm(image, original, cv::NORM_INF), 1);
}

TEST(ColorMatch, BadInput)
{
    cv::Mat image = uniformImage(10, 10, cv::Vec3b::all(100));
    EXPECT_THROW(SmartColor::match(image, LabStats::fromList({50, 10, 0, 5, 0}), 1), std::invalid_argument);
    cv::Mat rgba(10, 10, CV_8UC4, cv::Scalar::all(100));
    EXPECT_THROW(SmartColor::match(rgba, {50, 10, 0, 5, 0, 5}, 1), std::invalid_argument);
    cv::Mat empty;
    EXPECT_NO_THROW(SmartColor::match(empty, {50, 10, 0, 5, 0, 5}, 1));
    EXPECT_TRUE(empty.empty());
}

} // namespace
} // namespace lumivare::testing
