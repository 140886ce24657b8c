// Skin finish, skin tone, hair, grey hair, background balance, bokeh, the large-sigma blur,
// stubble specks and tattoos: the routines that work without faces.
#include "retouch_fixtures.h"

#include "support/case_name.h"
#include "vision/retouch/background_sky.h"
#include "vision/retouch/hair.h"
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/skin.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace lumivare::testing {
namespace {

// Float pixels on the 0..255 scale. Nothing limits them to that range, and some tests below use
// values under 0 or expect results over 255.
cv::Mat uniformWork(int width, int height, float value)
{
    return cv::Mat(height, width, CV_32FC3, cv::Scalar::all(value));
}

// A mask that gives every pixel full weight.
cv::Mat ones(int width, int height)
{
    return cv::Mat(height, width, CV_32F, cv::Scalar(1));
}

float channel(const cv::Mat &work, int x, int y, int c = 0)
{
    return work.at<cv::Vec3f>(y, x)[c];
}

// The Lab colour of one pixel, with lightness in 0..100 first and then the two chroma axes.
cv::Vec3f labAt(const cv::Mat &work, int x, int y)
{
    cv::Mat pixel(1, 1, CV_32FC3, cv::Scalar::all(0));
    // OpenCV's float conversion expects BGR in 0..1, so the 0..255 levels are divided first.
    pixel.at<cv::Vec3f>(0, 0) = work.at<cv::Vec3f>(y, x) / 255.0f;
    cv::Mat lab;
    cv::cvtColor(pixel, lab, cv::COLOR_BGR2Lab);
    return lab.at<cv::Vec3f>(0, 0);
}

struct FinishCase {
    const char *name;
    SkinFinishKind kind;
    float level;
    double amount;
    float expected;
};

class SkinFinish : public ::testing::TestWithParam<FinishCase> {};

// On a flat image a blur changes nothing, so no detail gets in the way and the result is the
// finish's own shift. The second probe is a corner and another channel, which covers the border
// handling.
TEST_P(SkinFinish, ShiftsFlatSkinByTheFinishOffset)
{
    const FinishCase &c = GetParam();
    const cv::Mat out = Skin::skinFinish(uniformWork(40, 30, c.level), c.kind, c.amount);
    ASSERT_EQ(out.type(), CV_32FC3);
    EXPECT_NEAR(channel(out, 20, 15), c.expected, 1e-3);
    EXPECT_NEAR(channel(out, 0, 0, 2), c.expected, 1e-3);
}

// Dewy adds 3 at level 100 and 58 at 240, where the glow brings the other 55; half the amount
// gives 29, so 269. Results may pass 255. Amounts above 1 act as 1, and an unknown kind leaves the
// image as it is.
INSTANTIATE_TEST_SUITE_P(Kinds, SkinFinish,
                         ::testing::Values(FinishCase{"none", SkinFinishKind::none, 100, 1, 100},
                                           FinishCase{"unknown", SkinFinishKind(7), 100, 1, 100},
                                           FinishCase{"matte", SkinFinishKind::matte, 100, 1, 97},
                                           FinishCase{"matteOverOne", SkinFinishKind::matte, 100, 2, 97},
                                           FinishCase{"matteNone", SkinFinishKind::matte, 100, 0, 100},
                                           FinishCase{"satin", SkinFinishKind::satin, 100, 1, 105},
                                           FinishCase{"dewyDark", SkinFinishKind::dewy, 100, 1, 103},
                                           // 90 levels above 150: the glow map is 1 and keeps growing above.
                                           FinishCase{"dewyBright", SkinFinishKind::dewy, 240, 1, 298},
                                           FinishCase{"dewyHalf", SkinFinishKind::dewy, 240, 0.5, 269}),
                         CaseName());

TEST(SkinFinishMatte, RemovesMostOfABrightSpeck)
{
    cv::Mat work = uniformWork(101, 101, 100);
    // A speck 100 levels above its surroundings. The blur holds 124.4 there, the matte finish
    // takes 0.85 * 75.6 = 64.3 off and then its flat 3: 200 - 64.3 - 3 = 132.7.
    work.at<cv::Vec3f>(50, 50) = cv::Vec3f::all(200);
    const cv::Mat out = Skin::skinFinish(work, SkinFinishKind::matte, 1);
    // sigma 0.808: the blur keeps 24.4 % of the speck, so 85 % of the other 75.6 levels go.
    EXPECT_NEAR(channel(out, 50, 50), 132.7, 0.3);
}

// One row is the hard case: scaled down with the width it would round to no rows at all. A flat
// strip must come back with its size and level, at both ends too.
TEST(Gauss, LargeSigmasOnAThinStripStillBlur)
{
    const cv::Mat out = RetouchSurfaces::gauss(uniformWork(200, 1, 50), 40);
    ASSERT_EQ(out.size(), cv::Size(200, 1));
    EXPECT_NEAR(channel(out, 0, 0), 50, 1e-3);
    EXPECT_NEAR(channel(out, 199, 0), 50, 1e-3);
}

// Two skin halves of different chroma, the whole image skin. OpenCV's float Lab conversion is
// good to about a tenth of a unit, a half level of 0..255 on the way back.
cv::Mat twoSkins()
{
    // The 0 is only a start value; the two halves below cover all 100 columns.
    cv::Mat work = uniformWork(100, 50, 0);
    work.colRange(0, 50).setTo(cv::Scalar(120, 140, 200));
    work.colRange(50, 100).setTo(cv::Scalar(100, 150, 190));
    return work;
}

TEST(SkinTone, NeitherUnifyNorWhitenGivesTheImageBack)
{
    const cv::Mat work = twoSkins();
    EXPECT_LT(maxDifference(Skin::skinTone(work, ones(100, 50), 0, 0), work), 1);
}

TEST(SkinTone, UnifyKeepsFifteenPercentOfTheChromaDifference)
{
    const cv::Mat work = twoSkins();
    const cv::Mat out = Skin::skinTone(work, ones(100, 50), 1, 0);
    // Columns 10 and 90 lie well inside their halves, away from the seam at 50.
    const cv::Vec3f beforeLeft = labAt(work, 10, 25), beforeRight = labAt(work, 90, 25);
    const cv::Vec3f afterLeft = labAt(out, 10, 25), afterRight = labAt(out, 90, 25);
    // Only the chroma axes. Taking left minus right cancels the common colour both sides are
    // pulled towards, so the test needn't know it: a difference of 10 must shrink to 1.5.
    for (int c : {1, 2})
        EXPECT_NEAR(afterLeft[c] - afterRight[c], 0.15 * (beforeLeft[c] - beforeRight[c]), 0.15) << c;
    EXPECT_NEAR(afterLeft[0], beforeLeft[0], 0.15); // lightness stays
}

TEST(SkinTone, WhitenCutsChromaAndLiftsLightness)
{
    const cv::Mat work = twoSkins();
    const cv::Mat out = Skin::skinTone(work, ones(100, 50), 0, 1);
    const cv::Vec3f before = labAt(work, 10, 25);
    const cv::Vec3f after = labAt(out, 10, 25);
    // Lightness 60 becomes 0.88 * 60 + 14 = 66.8, so dark skin gains more than light skin. Chroma
    // shrinks towards grey by 18 %, which keeps the hue.
    EXPECT_NEAR(after[0], 0.88 * before[0] + 14, 0.15);
    EXPECT_NEAR(after[1], 0.82 * before[1], 0.15);
    EXPECT_NEAR(after[2], 0.82 * before[2], 0.15);
}

// Hue in OpenCV's 8-bit form, which counts steps of two degrees from 0 to 179. The float pixel is
// rounded and saturated to 8 bits first.
int hueOf(const cv::Mat &work, int x, int y)
{
    cv::Mat b8, hls;
    work(cv::Rect(x, y, 1, 1)).convertTo(b8, CV_8UC3);
    cv::cvtColor(b8, hls, cv::COLOR_BGR2HLS);
    return hls.at<cv::Vec3b>(0, 0)[0];
}

struct HueCase {
    const char *name;
    double shift; // degrees
    cv::Scalar bgr;
    int hueBefore;
    int hueAfter;
};

class HairHue : public ::testing::TestWithParam<HueCase> {};

TEST_P(HairHue, ShiftsOpenCVHueAroundTheCircle)
{
    const HueCase &c = GetParam();
    cv::Mat work = uniformWork(8, 8, 0);
    work.setTo(c.bgr);
    // Makes sure the table's colour really has the hue it claims; otherwise a wrong row would look
    // like a wrong shift.
    ASSERT_EQ(hueOf(work, 0, 0), c.hueBefore);
    EXPECT_EQ(hueOf(Hair::hair(work, c.shift, 0, 0), 3, 3), c.hueAfter);
}

// Degrees are halved to get steps: 30 degrees is 15 steps, so 170 + 15 = 185 wraps to 5, and 5 -
// 15 = -10 wraps to 170.
INSTANTIATE_TEST_SUITE_P(Shifts, HairHue,
                         ::testing::Values(HueCase{"wrapsUp", 30, {85, 0, 255}, 170, 5},
                                           HueCase{"wrapsDown", -30, {0, 43, 255}, 5, 170},
                                           HueCase{"plain", 60, {0, 255, 255}, 30, 60}),
                         CaseName());

TEST(Hair, SaturationMinusOneMakesItGreyAndGlossAloneKeepsFullPrecision)
{
    cv::Mat work = uniformWork(8, 8, 0);
    work.setTo(cv::Scalar(40, 80, 160));
    const cv::Vec3f grey = Hair::hair(work, 0, -1, 0).at<cv::Vec3f>(4, 4);
    // Exact equality: without saturation the three channels have to be the same number, not just
    // close.
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);

    // Flat hair has no detail: gloss only scales by 1 + 0.08, without an 8-bit round trip.
    const cv::Mat glossy = Hair::hair(uniformWork(8, 8, 100.3f), 0, 0, 1);
    // Expects 108.324. Had the level been rounded to 100 on the way, the result would be 108.0 and
    // miss the tolerance.
    EXPECT_NEAR(channel(glossy, 4, 4), 100.3 * 1.08, 1e-3);
}

struct GreyHairCase {
    const char *name;
    double amount;
    float mask;
    float strand; // expected at the inside of the light block
};

class CoverGreyHair : public ::testing::TestWithParam<GreyHairCase> {};

TEST_P(CoverGreyHair, GivesLightStrandsTheHairMean)
{
    // Hair at 50 with a 10 x 10 block at 200 and one at 80: the mean is 61.25.
    cv::Mat work = uniformWork(40, 40, 50);
    // The mean counts every hair pixel, the light blocks too: (1400 * 50 + 100 * 200 + 100 * 80) /
    // 1600 = 61.25.
    work(cv::Rect(5, 5, 10, 10)).setTo(cv::Scalar::all(200));
    work(cv::Rect(25, 25, 10, 10)).setTo(cv::Scalar::all(80));
    const GreyHairCase &c = GetParam();
    const cv::Mat out = Hair::coverGreyHair(work, cv::Mat(40, 40, CV_32F, cv::Scalar(c.mask)), c.amount);
    // Both probes sit at least four pixels inside their blocks, so a softened edge doesn't reach
    // them.
    EXPECT_NEAR(channel(out, 9, 9), c.strand, 1e-3);
    EXPECT_NEAR(channel(out, 29, 29), 80, 1e-3); // at most 25 levels above the mean: untouched
}

// Half the amount goes half the way from 200 to 61.25, which is 130.625. An amount of 3 acts as 1,
// and with an empty hair mask there is no mean to use, so the strand stays at 200.
INSTANTIATE_TEST_SUITE_P(Amounts, CoverGreyHair,
                         ::testing::Values(GreyHairCase{"full", 1, 1, 61.25f}, GreyHairCase{"half", 0.5, 1, 130.625f},
                                           GreyHairCase{"overOne", 3, 1, 61.25f}, GreyHairCase{"noHair", 1, 0, 200}),
                         CaseName());

class BalanceBackground : public ::testing::TestWithParam<std::pair<double, float>> {};

// The probe at column 75 is outside the background, so it shows that the correction covers the
// whole image while the mask only decides the mean. A symmetric blur leaves a straight ramp as it
// is away from the ends, so the large-scale light there is 150 and amount 0.5 gives 150 - 0.5 *
// (150 - 49) = 99.5.
TEST_P(BalanceBackground, RemovesLargeScaleLightTowardsTheBackgroundMean)
{
    // Light rising 2 levels per column; the background is the left half, mean 49.
    cv::Mat work(30, 101, CV_32FC3);
    for (int x = 0; x < 101; ++x)
        work.col(x).setTo(cv::Scalar::all(2 * x));
    cv::Mat mask(30, 101, CV_32F, cv::Scalar(0));
    mask.colRange(0, 50).setTo(1);
    const cv::Mat out = BackgroundSky::balanceBackground(work, mask, GetParam().first);
    EXPECT_NEAR(channel(out, 75, 15), GetParam().second, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Amounts, BalanceBackground,
                         ::testing::Values(std::pair{0.0, 150.0f}, std::pair{0.5, 99.5f}, std::pair{1.0, 49.0f},
                                           std::pair{2.0, 49.0f}));

struct BokehCase {
    int longSide;
    double amount;
    // The share of the long side grows evenly with the amount, then the radius is rounded: 600 at
    // amount 0.5 gives 600 * 0.018 = 10.8, so 11.
    int radius;
};

class BokehRadius : public ::testing::TestWithParam<BokehCase> {};

TEST_P(BokehRadius, ABrightPointBloomsIntoADiscOfTheRadius)
{
    const BokehCase &c = GetParam();
    // With 31 rows and the point in row 15, even the radius of 11 and the pixel beyond it stay
    // inside the image.
    cv::Mat work = uniformWork(c.longSide, 31, 0);
    const int cx = c.longSide / 2;
    work.at<cv::Vec3f>(15, cx) = cv::Vec3f::all(255);
    const cv::Mat out = BackgroundSky::bokeh(work, ones(c.longSide, 31), c.amount);
    ASSERT_EQ(out.size(), work.size());
    // A plain average over a disc of radius 9 would leave about 1 level of the 255, so passing 10
    // also needs highlights to weigh more than their area. One pixel further out must be almost
    // black.
    EXPECT_GT(channel(out, cx + c.radius, 15), 10);
    EXPECT_LT(channel(out, cx + c.radius + 1, 15), 1);
    EXPECT_GT(channel(out, cx, 15 - c.radius), 10);
    EXPECT_LT(channel(out, cx, 15 - c.radius - 1), 1);
}

// 0.006 of the long side at amount 0 (at least 2), up to 0.03 at amount 1.
INSTANTIATE_TEST_SUITE_P(Sizes, BokehRadius,
                         ::testing::Values(BokehCase{900, 0, 5}, BokehCase{300, 0, 2}, BokehCase{300, 1, 9},
                                           BokehCase{600, 0.5, 11}));

TEST(Bokeh, OnlyBackgroundPixelsFeedTheBlur)
{
    // A white subject on the left (not background) beside a black background.
    cv::Mat work = uniformWork(200, 40, 0);
    work.colRange(0, 100).setTo(cv::Scalar::all(255));
    cv::Mat mask(40, 200, CV_32F, cv::Scalar(0));
    mask.colRange(100, 200).setTo(1);
    const cv::Mat out = BackgroundSky::bokeh(work, mask, 1);
    // The radius is 200 * 0.03 = 6, so the disc around column 101 takes in columns 95 to 99 of the
    // white subject. They must carry no weight.
    EXPECT_LT(channel(out, 101, 20), 1);
}

TEST(Bokeh, WorkValuesBelowZeroGiveNoNaN)
{
    // A fractional power of a negative number is NaN, and a blur would spread one such pixel over
    // its whole neighbourhood. checkRange fails on NaN and on infinity.
    cv::Mat work = uniformWork(120, 40, -0.5f);
    work.at<cv::Vec3f>(20, 60) = cv::Vec3f::all(255);
    EXPECT_TRUE(cv::checkRange(BackgroundSky::bokeh(work, ones(120, 40), 1)));
}

struct SpeckCase {
    double faceWidth;
    // Zero means no speck: the rectangle is empty and the flat image must come through unchanged.
    int speck; // side of a dark square at the centre
    bool removed;
};

class RemoveSpecks : public ::testing::TestWithParam<SpeckCase> {};

TEST_P(RemoveSpecks, ClosesSpecksSmallerThanTheKernel)
{
    const SpeckCase &c = GetParam();
    cv::Mat source = uniformImage(80, 80, cv::Vec3b::all(200));
    // Integer halves centre an odd square on (40, 40): side 15 covers 33 to 47.
    source(cv::Rect(40 - c.speck / 2, 40 - c.speck / 2, c.speck, c.speck)).setTo(cv::Scalar::all(40));
    const cv::Mat out = Skin::removeSpecks(source, c.faceWidth);
    ASSERT_EQ(out.type(), CV_32FC3);
    // A closing fills a dark square only when the kernel doesn't fit into it: with a kernel of 3 a
    // speck of 1 goes and one of 3 stays.
    if (c.removed)
        EXPECT_EQ(maxDifference(out, uniformWork(80, 80, 200)), 0); // edges included
    else
        EXPECT_LT(channel(out, 40, 40), 100);
}

// k = 1.2 % of the face width, 3 to 25, odd: 3 at 100, 13 at 1000, 25 at 5000 and above.
INSTANTIATE_TEST_SUITE_P(Kernels, RemoveSpecks,
                         ::testing::Values(SpeckCase{100, 0, true}, SpeckCase{100, 1, true}, SpeckCase{100, 3, false},
                                           SpeckCase{1000, 15, false}, SpeckCase{5000, 15, true},
                                           SpeckCase{100000, 27, false}, SpeckCase{100000, 0, true}));

struct TattooCase {
    const char *name;
    // Not a blend strength: dark ink goes even at 0. A higher amount also catches fainter marks,
    // as the two rows with the mark at y 241 show.
    double amount;
    bool face;
    // The class given to the whole image, so a row is either all skin of one kind or no skin at
    // all.
    Segment cls;
    cv::Point probe;
    bool removed;
};

class RemoveTattoos : public ::testing::TestWithParam<TattooCase> {};

TEST_P(RemoveTattoos, RepaintsInkOnSkinOutsideTheFaces)
{
    const TattooCase &c = GetParam();
    const cv::Vec3b skin(150, 170, 200);
    cv::Mat source = uniformImage(400, 300, skin);
    source(cv::Rect(20, 200, 160, 4)).setTo(cv::Scalar::all(60));       // dark ink
    source(cv::Rect(20, 240, 160, 4)).setTo(cv::Scalar(110, 130, 160)); // 40 grey levels darker
    source(cv::Rect(280, 80, 40, 4)).setTo(cv::Scalar::all(60));        // ink on the face
    std::vector<Face> faces;
    if (c.face)
        faces.push_back(faceIn(0.6, 0.1, 0.3, 0.4));
    const cv::Mat out = Skin::removeTattoos(source, uniformAnalysis({{c.cls, 1.0f}}, faces), c.amount);

    const cv::Vec3b before = at(source, c.probe.x, c.probe.y);
    const cv::Vec3b after = at(out, c.probe.x, c.probe.y);
    // Repainted ink may miss the skin colour by 12 levels in any channel, far less than the 40 of
    // the faint mark. A kept mark must not change at all.
    if (c.removed)
        EXPECT_LE(cv::norm(after, skin, cv::NORM_INF), 12);
    else
        EXPECT_EQ(after, before);
}

// The two rows that probe (300, 81) differ only in the face: with it the ink stays, without it the
// same face skin is repainted. So the detected face protects the pixels, not their class.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveTattoos,
    ::testing::Values(TattooCase{"ink", 0, false, Segment::bodySkin, {100, 201}, true},
                      TattooCase{"faintMarkKept", 0, false, Segment::bodySkin, {100, 241}, false},
                      TattooCase{"faintMarkAtFullStrength", 1, false, Segment::bodySkin, {100, 241}, true},
                      TattooCase{"inkOnTheFace", 1, true, Segment::faceSkin, {300, 81}, false},
                      TattooCase{"inkWithoutFaces", 1, false, Segment::faceSkin, {300, 81}, true},
                      TattooCase{"notSkin", 1, false, Segment::clothes, {100, 201}, false}),
    CaseName());

} // namespace
} // namespace lumivare::testing
