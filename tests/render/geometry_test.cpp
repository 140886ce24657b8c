// The geometry step: quarter turns, flips, lens distortion, perspective, straighten and crops.
#include "engine/render/editor_engine.h"

#include "engine/pixels/effects.h"
#include "engine/pixels/lens_distortion.h"
#include "engine/render/render_steps.h"
#include "render/render_support.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// Runs the whole engine, but the callers set only geometry fields, so the other steps keep their
// defaults. The clone protects the image that a test compares with afterwards.
cv::Mat geometry(const cv::Mat &image, const Adjustments &adjustments)
{
    return EditorEngine::apply(image.clone(), adjustments);
}

TEST(RenderGeometry, QuarterTurnsUseTheTwoLowBits)
{
    // Unequal sides and random pixels make a turn in the wrong direction visible.
    cv::Mat image(2, 3, CV_8UC3);
    cv::RNG(3).fill(image, cv::RNG::UNIFORM, 0, 256);
    struct Case {
        qint64 rotation;
        int code; // -1: none
    };
    // Only rotation & 3 counts: 5 is binary 101 and gives 1, while -1 gives 3 and -2 gives 2 in
    // two's complement.
    for (const Case &c : {Case{0, -1}, Case{1, cv::ROTATE_90_CLOCKWISE}, Case{2, cv::ROTATE_180},
                          Case{3, cv::ROTATE_90_COUNTERCLOCKWISE}, Case{5, cv::ROTATE_90_CLOCKWISE},
                          Case{-1, cv::ROTATE_90_COUNTERCLOCKWISE}, Case{-2, cv::ROTATE_180}}) {
        SCOPED_TRACE(c.rotation);
        cv::Mat expected = image.clone();
        if (c.code >= 0)
            cv::rotate(image, expected, c.code);
        EXPECT_TRUE(samePixels(geometry(image, {.rotation = c.rotation}), expected));
    }
}

TEST(RenderGeometry, FlipsMirrorAndBothEqualAHalfTurn)
{
    cv::Mat image(3, 4, CV_8UC3);
    cv::RNG(5).fill(image, cv::RNG::UNIFORM, 0, 256);
    cv::Mat mirrored, upsideDown;
    // In cv::flip, 1 swaps left and right and 0 swaps top and bottom.
    cv::flip(image, mirrored, 1);
    cv::flip(image, upsideDown, 0);
    EXPECT_TRUE(samePixels(geometry(image, {.flipHorizontal = true}), mirrored));
    EXPECT_TRUE(samePixels(geometry(image, {.flipVertical = true}), upsideDown));
    EXPECT_TRUE(
        samePixels(geometry(image, {.flipHorizontal = true, .flipVertical = true}), geometry(image, {.rotation = 2})));
    // Flips come after the turn.
    cv::Mat turnedThenMirrored;
    // Mirroring before the quarter turn would instead equal turning first and then flipping top to
    // bottom, so this image tells the two orders apart.
    cv::rotate(image, turnedThenMirrored, cv::ROTATE_90_CLOCKWISE);
    cv::flip(turnedThenMirrored, turnedThenMirrored, 1);
    EXPECT_TRUE(samePixels(geometry(image, {.rotation = 1, .flipHorizontal = true}), turnedThenMirrored));
}

TEST(RenderGeometry, CropRectangles)
{
    struct Case {
        const char *name;
        cv::Size size;
        Adjustments adjustments;
        cv::Rect expected;
    };
    // The ratio takes the orientation of the picture: 6000x4000 uses 5:4, so 4000 × 5 / 4 = 5000
    // wide with (6000 - 5000) / 2 = 500 cut on each side. On the square, 100 × 9 / 16 = 56.25
    // becomes 56 rows, starting at (100 - 56) / 2 = 22. A frame is cut at the picture's edge, and
    // one lying outside still keeps one pixel, here at column 49.
    const Case cases[] = {
        {"4:5 landscape", {6000, 4000}, {.crop = CropRatio::r4x5}, {500, 0, 5000, 4000}},
        {"4:5 portrait", {4000, 6000}, {.crop = CropRatio::r4x5}, {0, 500, 4000, 5000}},
        {"16:9 on a square is landscape", {100, 100}, {.crop = CropRatio::r16x9}, {0, 22, 100, 56}},
        {"original", {300, 200}, {}, {0, 0, 300, 200}},
        {"frame clamped, never empty", {100, 100}, {.frame = {0.9, 0.9, 0.5, 0.5}}, {90, 90, 10, 10}},
        {"frame beats the ratio",
         {200, 100},
         {.crop = CropRatio::r1x1, .frame = {0.1, 0.2, 0.5, 0.5}},
         {20, 20, 100, 50}},
        {"frame outside", {50, 40}, {.frame = {1.5, -1, 0.2, 0}}, {49, 0, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render_steps::cropRect(c.size, c.adjustments), c.expected);
    }
}

TEST(RenderGeometry, CropIsAContinuousCopyAndOrientLeavesItOut)
{
    const cv::Mat image = colourfulImage(60, 40);
    const cv::Mat cropped = geometry(image, {.crop = CropRatio::r1x1});
    // A crop that only pointed into the larger image would not be continuous; this one has to own
    // its rows without gaps.
    EXPECT_TRUE(cropped.isContinuous());
    EXPECT_TRUE(samePixels(cropped, image(cv::Rect(10, 0, 40, 40))));

    // Turned, the 60x40 image is 40x60, and half of that on each side is the 20x30 expected below:
    // the frame applies after the turn and wins over the 1:1 ratio.
    const Adjustments turnedAndFramed{.crop = CropRatio::r1x1, .frame = {0, 0, 0.5, 0.5}, .rotation = 1};
    cv::Mat turned;
    cv::rotate(image, turned, cv::ROTATE_90_CLOCKWISE);
    EXPECT_TRUE(samePixels(EditorEngine::orient(image.clone(), turnedAndFramed), turned));
    EXPECT_EQ(geometry(image, turnedAndFramed).size(), cv::Size(20, 30));
}

TEST(RenderGeometry, StraightenZoomsSoNoCornerIsEmpty)
{
    // The value agrees with cos 2° + (6000 / 4000) × sin 2° = 0.9994 + 0.0523 = 1.0517. The
    // direction of the turn makes no difference.
    EXPECT_NEAR(render_steps::straightenZoom({6000, 4000}, 2), 1.0517, 5e-5);
    EXPECT_DOUBLE_EQ(render_steps::straightenZoom({6000, 4000}, -2), render_steps::straightenZoom({6000, 4000}, 2));
    // Every output corner samples inside the picture.
    for (double degrees : {2.0, -7.5, 30.0}) {
        SCOPED_TRACE(degrees);
        const cv::Size size(600, 400);
        // OpenCV counts positive angles counter-clockwise, so the sign is reversed to make
        // positive degrees turn clockwise.
        cv::Mat turn =
            cv::getRotationMatrix2D(cv::Point2f(300, 200), -degrees, render_steps::straightenZoom(size, degrees));
        // The inverse leads from an output corner back to the place in the picture it is sampled
        // from.
        cv::invertAffineTransform(turn, turn);
        for (const cv::Point2d corner :
             {cv::Point2d(0, 0), cv::Point2d(600, 0), cv::Point2d(0, 400), cv::Point2d(600, 400)}) {
            const double x =
                turn.at<double>(0, 0) * corner.x + turn.at<double>(0, 1) * corner.y + turn.at<double>(0, 2);
            const double y =
                turn.at<double>(1, 0) * corner.x + turn.at<double>(1, 1) * corner.y + turn.at<double>(1, 2);
            // The small tolerance allows for rounding when a corner lands right on the edge.
            EXPECT_GE(x, -1e-6);
            EXPECT_LE(x, 600 + 1e-6);
            EXPECT_GE(y, -1e-6);
            EXPECT_LE(y, 400 + 1e-6);
        }
    }
}

TEST(RenderGeometry, PositiveAngleTurnsClockwise)
{
    cv::Mat image(100, 100, CV_8UC3, cv::Scalar::all(0));
    // The spot lies 30 pixels right of the centre. A clockwise turn by 20° lowers it by 30 × sin
    // 20°, about 10 pixels, and the zoom adds some more, so its row ends well above the limit of
    // 55.
    cv::circle(image, {80, 50}, 4, cv::Scalar::all(255), cv::FILLED);
    const cv::Mat turned = geometry(image, {.angle = 20});
    ASSERT_EQ(turned.size(), image.size());
    cv::Mat grey;
    cv::extractChannel(turned, grey, 0);
    // m01 / m00 is the mean row weighted by brightness, that is the height of the spot's centre.
    const cv::Moments spot = cv::moments(grey);
    EXPECT_GT(spot.m01 / spot.m00, 55); // a point right of centre moves down
}

// Blue holds the column of a 256-wide image.
cv::Mat columnRamp()
{
    // 256 columns use each byte value once, so a pixel's blue value tells which column it was
    // sampled from.
    cv::Mat image(128, 256, CV_8UC3);
    for (int x = 0; x < 256; ++x)
        image.col(x).setTo(cv::Scalar(x, 0, 0));
    return image;
}

TEST(RenderGeometry, LensDistortionSamplesNearerTheCentre)
{
    const cv::Mat ramp = columnRamp();
    // Amount 0 keeps every position up to the interpolation of the 64-point grid.
    EXPECT_LE(cv::norm(lensDistortion(ramp, 0), ramp, cv::NORM_INF), 3);
    // Amount 1 near the centre samples at 0.82 of the distance: column 138 (10.7 right of the
    // centre on the grid) reads column 136.7.
    const cv::Mat corrected = geometry(ramp, {.lensDistortion = 3}); // clamped to 1
    // Without the correction this pixel would still read 138, so the tolerance of 1 leaves little
    // room and the sampled value is the finer check.
    EXPECT_NEAR(corrected.at<cv::Vec3b>(64, 138)[0], 137, 1);
    EXPECT_NEAR(corrected.at<cv::Vec3b>(64, 128)[0], 128, 1);
    // An amount of 3 gives exactly the picture of amount 1, which shows the limit at work.
    EXPECT_TRUE(samePixels(corrected, lensDistortion(ramp, 1)));
}

TEST(RenderGeometry, PerspectiveIsTheFinishingKeystone)
{
    const cv::Mat image = colourfulImage(50, 40);
    // The two amounts differ in size and sign, so passing them in the wrong order would change the
    // result.
    EXPECT_TRUE(samePixels(geometry(image, {.perspectiveV = 0.3, .perspectiveH = -0.2}),
                           Finish::perspective(image, 0.3, -0.2)));
}

} // namespace
} // namespace lumivare
