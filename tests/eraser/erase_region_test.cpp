// Where the eraser works: the painted mask and the square around the strokes.
#include "vision/tools/smart_eraser.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumivare {
namespace {

EraseStroke stroke(std::initializer_list<QPointF> points, double radius)
{
    return EraseStroke{QList<QPointF>(points), radius};
}

struct CropCase {
    const char *name;
    cv::Size size;
    EraseStrokes strokes;
    std::optional<cv::Rect> expected;
};

TEST(EraseRegion, SquareAroundTheStrokes)
{
    const CropCase cases[] = {
        {"no strokes", {1000, 800}, {}, std::nullopt},
        {"a stroke without points", {1000, 800}, {stroke({}, 0.05)}, std::nullopt},
        // r = round(0.001 x 6000 x 1.15) = 7: bounds of 14 px, so the least square of 384
        {"small stroke in a large photo", {6000, 4000}, {stroke({{0.5, 0.5}}, 0.001)}, cv::Rect(2808, 1808, 384, 384)},
        {"photo smaller than the least square", {300, 200}, {stroke({{0.5, 0.5}}, 0.01)}, cv::Rect(50, 0, 200, 200)},
        // centred at (990, 792) the square would leave the photo: shifted inside, not padded
        {"near the bottom-right edge", {1000, 800}, {stroke({{0.99, 0.99}}, 0.01)}, cv::Rect(616, 416, 384, 384)},
        {"near the top-left edge", {1000, 800}, {stroke({{0.0, 0.01}}, 0.01)}, cv::Rect(0, 0, 384, 384)},
        // about 920 px of strokes: 2.2 times that is cut to the shorter side, centred on the strokes
        {"strokes spanning most of the photo",
         {1000, 800},
         {stroke({{0.05, 0.5}, {0.95, 0.5}}, 0.01)},
         cv::Rect(100, 0, 800, 800)},
        // radius 0 still paints 2 px around the point
        {"radius 0", {1000, 800}, {stroke({{0.5, 0.5}}, 0)}, cv::Rect(308, 208, 384, 384)},
        // each stroke with its own radius: x 1995 .. 2446, y 1454 .. 1546; left = round(1724.5)
        {"two strokes of different radii",
         {4000, 3000},
         {stroke({{0.5, 0.5}}, 0.001), stroke({{0.6, 0.5}}, 0.01)},
         cv::Rect(1725, 1004, 992, 992)},
    };
    for (const CropCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SmartEraser::cropFor(c.strokes, c.size), c.expected);
    }
}

TEST(EraseRegion, MaskPaintsCirclesAndThickLines)
{
    // 200 x 100: r = max(2, round(0.02 x 200 x 1.15)) = 5
    const cv::Mat mask = SmartEraser::strokeMask({stroke({{0.1, 0.5}, {0.9, 0.5}}, 0.02)}, cv::Size(200, 100));
    ASSERT_EQ(mask.type(), CV_8UC1);
    EXPECT_EQ(mask.at<uchar>(50, 100), 255); // on the line
    EXPECT_EQ(mask.at<uchar>(54, 100), 255); // within r of it
    EXPECT_EQ(mask.at<uchar>(58, 100), 0);
    EXPECT_EQ(mask.at<uchar>(50, 17), 255); // around the first point
    EXPECT_EQ(mask.at<uchar>(50, 3), 0);    // beyond it
    EXPECT_EQ(mask.at<uchar>(50, 190), 0);

    // A radius of 0 paints 2 px around the point.
    const cv::Mat dot = SmartEraser::strokeMask({stroke({{0.5, 0.5}}, 0)}, cv::Size(200, 100));
    EXPECT_EQ(dot.at<uchar>(50, 102), 255);
    EXPECT_EQ(dot.at<uchar>(50, 103), 0);
    EXPECT_EQ(cv::countNonZero(dot), cv::countNonZero(dot(cv::Rect(98, 48, 5, 5))));
}

} // namespace
} // namespace lumivare
