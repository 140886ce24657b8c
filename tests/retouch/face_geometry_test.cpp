// The face-geometry routines: slimming and shaping warps, the region and eye masks, blemishes.
#include "retouch_fixtures.h"

#include "support/case_name.h"
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/face_shape.h"
#include "vision/retouch/skin.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace lumivare::testing {
namespace {

constexpr int kSide = 200;
// On a 200 x 200 image: box 50..150 x 40..140, eyes (80, 80) and (120, 80), nose (100, 100),
// mouth corners (85, 120) and (115, 120).
const Face kFace = faceIn(0.25, 0.2, 0.5, 0.5);

TEST(SlimFaces, PullsTheCheeksTowardsTheNoseBySevenPercentOfTheFaceWidth)
{
    const cv::Mat ramp = horizontalRamp(kSide, kSide);
    // Row 130 lies in the full-strength band; columns 55 and 145 at 0.9 of the half face width
    // from the nose, where the pull is strongest: 0.07 x 100 pixels.
    for (double amount : {1.0, 2.0}) {
        SCOPED_TRACE(amount);
        const cv::Mat out = FaceShape::slimFaces(ramp, {kFace}, amount);
        EXPECT_EQ(at(out, 145, 130)[0], 152);
        EXPECT_EQ(at(out, 55, 130)[0], 48);
        EXPECT_EQ(at(out, 100, 130)[0], 100); // the nose line stays
        EXPECT_EQ(at(out, 145, 70)[0], 145);  // above the eye line nothing moves
    }
    EXPECT_TRUE(samePixels(FaceShape::slimFaces(ramp, {kFace}, 0), ramp));
}

TEST(SlimFaces, LeavesAFaceWhoseRegionIsSevenPixelsOrLessAlone)
{
    cv::Mat stripes(kSide, kSide, CV_8UC3);
    for (int x = 0; x < kSide; ++x)
        stripes.col(x).setTo(cv::Scalar::all(x % 2 ? 255 : 0));
    // A face 3 pixels wide: its region is 98..105, seven columns.
    EXPECT_TRUE(samePixels(FaceShape::slimFaces(stripes, {faceIn(0.5, 0.5, 0.015, 0.015)}, 1), stripes));
}

TEST(SlimFaces, TheLaterFaceWinsWhereTwoRegionsOverlap)
{
    const cv::Mat image = texturedImage(kSide, kSide);
    const Face first = faceIn(0.05, 0.2, 0.4, 0.5);
    const Face second = faceIn(0.35, 0.2, 0.4, 0.5);
    const cv::Rect overlap(38, 80, 84, 80); // both regions: columns 38..121, rows 80..159

    const cv::Mat both = FaceShape::slimFaces(image, {first, second}, 1);
    const cv::Mat secondOnly = FaceShape::slimFaces(image, {second}, 1);
    const cv::Mat firstOnly = FaceShape::slimFaces(image, {first}, 1);

    EXPECT_TRUE(samePixels(both(overlap), secondOnly(overlap)));
    EXPECT_FALSE(samePixels(firstOnly(overlap), secondOnly(overlap)));
    EXPECT_TRUE(samePixels(both.colRange(0, 38), firstOnly.colRange(0, 38)));
}

struct ShapeCase {
    const char *name;
    Adjustments adjustments;
    bool horizontal; // ramp direction: the value of a pixel is its column (else its row)
    cv::Point pixel;
    int expected;
};

class ShapeFaces : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeFaces, SamplesFromWhereTheStrengthPoints)
{
    const ShapeCase &c = GetParam();
    const cv::Mat ramp = c.horizontal ? horizontalRamp(kSide, kSide) : verticalRamp(kSide, kSide);
    const cv::Mat out = FaceShape::shapeFaces(ramp, {kFace}, c.adjustments);
    EXPECT_EQ(at(out, c.pixel.x, c.pixel.y)[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Strengths, ShapeFaces,
    ::testing::Values(
        // 7 px right of the nose at its centre height: 0.3 x 7 x (1 - 49/225)^2 = 1.28 further out.
        ShapeCase{"nose", Adjustments{.noseSlim = 1}, true, {107, 96}, 108},
        ShapeCase{"noseLeft", Adjustments{.noseSlim = 1}, true, {93, 96}, 92},
        // 10 px right of the cheek centre (74, 100): 10 x 0.18 x 0.5625 towards it.
        ShapeCase{"cheek", Adjustments{.cheekPlump = 1}, true, {84, 100}, 83},
        // At a mouth corner: from 1.8 px below.
        ShapeCase{"smile", Adjustments{.smile = 1}, false, {85, 120}, 122},
        // Below the chin at the centre of the ellipse: from 7 px below.
        ShapeCase{"doubleChin", Adjustments{.doubleChin = 1}, false, {100, 156}, 163}),
    CaseName());

TEST(ShapeFacesEdges, NoStrengthsOrATinyFaceLeaveTheImageAsItWas)
{
    const cv::Mat image = texturedImage(kSide, kSide);
    EXPECT_TRUE(samePixels(FaceShape::shapeFaces(image, {kFace}, Adjustments{}), image));
    const Adjustments all{.noseSlim = 1, .cheekPlump = 1, .smile = 1, .doubleChin = 1};
    EXPECT_TRUE(samePixels(FaceShape::shapeFaces(image, {faceIn(0.5, 0.5, 0.015, 0.015)}, all), image));
}

TEST(FaceRegions, OnlyEyeBagsDrawsTheTwoEyeBagOvals)
{
    const std::optional<cv::Mat> mask = Skin::faceRegions({kFace}, Adjustments{.eyeBags = 0.6}, kSide, kSide);
    ASSERT_TRUE(mask.has_value());
    ASSERT_EQ(mask->type(), CV_32FC1);
    const auto value = [&](int x, int y) { return mask->at<float>(y, x); };
    EXPECT_NEAR(value(80, 91), 0.6, 0.01); // eye bags: 0.11 of the face height below the eyes
    EXPECT_NEAR(value(120, 91), 0.6, 0.01);
    EXPECT_EQ(value(100, 50), 0); // forehead
    EXPECT_EQ(value(63, 81), 0);  // crow's feet
    EXPECT_EQ(value(89, 110), 0); // nasolabial fold
    double maxValue = 0;
    cv::minMaxLoc(*mask, nullptr, &maxValue);
    EXPECT_LE(maxValue, 0.6 + 1e-6);
}

TEST(FaceRegions, StrengthsAboveOneCountAsOneAndOvalsAreClippedToTheImage)
{
    // The forehead of a face at the top edge is centred on row 0; a face right of the image draws
    // nothing.
    const std::optional<cv::Mat> mask = Skin::faceRegions({faceIn(0.25, -0.05, 0.5, 0.5), faceIn(1.5, 0.2, 0.3, 0.3)},
                                                          Adjustments{.foreheadWrinkle = 3}, kSide, kSide);
    ASSERT_TRUE(mask.has_value());
    EXPECT_NEAR(mask->at<float>(0, 100), 1.0, 0.01);
    double maxValue = 0;
    cv::minMaxLoc(*mask, nullptr, &maxValue);
    EXPECT_LE(maxValue, 1.0 + 1e-6);
    EXPECT_EQ(cv::countNonZero(mask->colRange(160, kSide)), 0);
}

TEST(EyeMask, IsOneAtTheEyesAndFadesToNothing)
{
    const cv::Mat mask = EyesTeeth::eyeMask({kFace}, kSide, kSide);
    EXPECT_GT(mask.at<float>(80, 80), 0.95);
    EXPECT_GT(mask.at<float>(80, 120), 0.95);
    EXPECT_EQ(mask.at<float>(150, 100), 0);
}

// Blemishes on a skin-coloured 200 x 200 image.
const cv::Vec3b kSkin(150, 170, 200);
const cv::Vec3b kSpot(80, 90, 110);

struct BlemishCase {
    const char *name;
    bool wholeImageFace; // a face box over the whole image: face width 200 instead of 50
    cv::Rect spot;
    Segment cls;          // the class the analysis gives every pixel
    std::set<Segment> on; // the classes searched
    bool protectFeatures;
    bool removed;
};

class RemoveBlemishes : public ::testing::TestWithParam<BlemishCase> {};

TEST_P(RemoveBlemishes, RemovesSmallDarkSpotsOfTheChosenClasses)
{
    const BlemishCase &c = GetParam();
    cv::Mat image = uniformImage(kSide, kSide, kSkin);
    image(c.spot).setTo(cv::Scalar(kSpot[0], kSpot[1], kSpot[2]));
    std::vector<Face> faces;
    if (c.wholeImageFace)
        faces.push_back(faceIn(0, 0, 1, 1));
    const PhotoAnalysis analysis = uniformAnalysis({{c.cls, 1.0f}}, faces);

    const cv::Mat out = Skin::removeBlemishes(image, analysis, 1, c.on, c.protectFeatures);

    const cv::Mat spot = out(c.spot);
    if (c.removed)
        EXPECT_LE(maxDifference(spot, uniformImage(c.spot.width, c.spot.height, kSkin)), 10);
    else
        EXPECT_TRUE(samePixels(spot, uniformImage(c.spot.width, c.spot.height, kSpot)));
}

const std::set<Segment> kSkinClasses{Segment::faceSkin, Segment::bodySkin};

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveBlemishes,
    ::testing::Values(
        // Without faces the face width is a quarter of the long side (50): spots up to pi pixels go.
        BlemishCase{"noFaceOnePixel", false, {50, 50, 1, 1}, Segment::faceSkin, kSkinClasses, true, true},
        BlemishCase{"noFaceTwoByTwo", false, {50, 50, 2, 2}, Segment::faceSkin, kSkinClasses, true, false},
        // A face 200 wide: up to pi x 4^2 = 50 pixels.
        BlemishCase{"faceTwoByTwo", true, {20, 190, 2, 2}, Segment::bodySkin, kSkinClasses, true, true},
        BlemishCase{"faceMole", true, {20, 185, 8, 8}, Segment::bodySkin, kSkinClasses, true, false},
        BlemishCase{"onTheNose", true, {100, 120, 2, 2}, Segment::faceSkin, kSkinClasses, true, false},
        BlemishCase{"onTheNoseUnprotected", true, {100, 120, 2, 2}, Segment::faceSkin, kSkinClasses, false, true},
        BlemishCase{"notSkin", false, {50, 50, 1, 1}, Segment::clothes, kSkinClasses, true, false},
        BlemishCase{"clothes", false, {50, 50, 1, 1}, Segment::clothes, {Segment::clothes}, false, true}),
    CaseName());

} // namespace
} // namespace lumivare::testing
