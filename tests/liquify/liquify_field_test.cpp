// The liquify grid: its size per aspect, the brushes, and rendering the field onto an image.
#include "engine/liquify/liquify_field.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumivare {
namespace {

// A 20 x 20 grid; the dab centre sits on the centre of cell (10, 10), and a radius of 0.1 is
// 2 cells, so the cell next to it (11, 10) lies at q = 1/4.
constexpr int kCells = 20;
const cv::Point2d kCentre(10.5 / kCells, 10.5 / kCells);
constexpr double kHard = 1; // exponent 0.5
const double kNeighbourWeight = std::sqrt(0.75);

std::size_t cell(int column, int row)
{
    return static_cast<std::size_t>(row) * kCells + column;
}

TEST(LiquifyFieldSize, FollowsTheAspectWithAtLeastTwoCells)
{
    struct Case {
        double aspect;
        int width, height;
    };
    for (const Case &c : {Case{1.0, 256, 256}, Case{1.5, 256, 171}, Case{2.0 / 3.0, 171, 256}, Case{300, 256, 2},
                          Case{0.001, 2, 256}}) {
        SCOPED_TRACE(c.aspect);
        const LiquifyField field = LiquifyField::forAspect(c.aspect);
        EXPECT_EQ(field.width(), c.width);
        EXPECT_EQ(field.height(), c.height);
        EXPECT_EQ(field.dx().size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_TRUE(field.isEmpty());
    }
    EXPECT_THROW(LiquifyField(1, 10), std::invalid_argument);
    EXPECT_THROW(LiquifyField(10, 257), std::invalid_argument);
}

TEST(LiquifyFieldSize, EmptyIgnoresTheFreezeMaskAndTinyDisplacements)
{
    LiquifyField field(kCells, kCells);
    field.dab(LiquifyTool::freeze, kCentre, kHard, {}, 1, 0.1, 1);
    EXPECT_FLOAT_EQ(field.frozen()[cell(10, 10)], 1.0f);
    EXPECT_TRUE(field.isEmpty());
    field.dx()[cell(3, 3)] = 0.00009f;
    EXPECT_TRUE(field.isEmpty());
    field.dy()[cell(3, 3)] = -0.0002f;
    EXPECT_FALSE(field.isEmpty());
    const LiquifyField copy = field.copy();
    field.dy()[cell(3, 3)] = 0;
    EXPECT_FALSE(copy.isEmpty());
}

TEST(LiquifyDab, MovesAKnownCellByTheBrushFormula)
{
    struct Case {
        const char *name;
        LiquifyTool tool;
        cv::Point2d move;
        double strength, rate;
        int column;    // row 10
        float startDx; // at the centre cell before the dab
        double dx, dy; // after
    };
    const double a = kNeighbourWeight * 0.08 * 5; // twirl angle at the neighbour
    const Case cases[] = {
        {"warp", LiquifyTool::warp, {0.05, -0.1}, 0.5, 1, 10, 0, -0.5, 1.0},
        {"push left", LiquifyTool::pushLeft, {0.05, 0}, 1, 1, 10, 0, 0, 1.0},
        {"push right", LiquifyTool::pushRight, {0, 0.05}, 1, 1, 10, 0, 1.0, 0},
        {"pinch", LiquifyTool::pinch, {}, 1, 5, 11, 0, kNeighbourWeight * 0.3, 0},
        {"bloat", LiquifyTool::bloat, {}, 1, 5, 11, 0, -kNeighbourWeight * 0.3, 0},
        {"twirl", LiquifyTool::twirl, {}, 1, 5, 11, 0, std::cos(a) - 1, std::sin(a)},
        {"restore halves at weight 1", LiquifyTool::restore, {}, 1, 1, 10, 2, 1, 0},
        // The 5 x 5 mean of the field before the dab: 25 / 25.
        {"smooth centre", LiquifyTool::smooth, {}, 1, 1, 10, 25, 1, 0},
        {"smooth neighbour", LiquifyTool::smooth, {}, 1, 1, 11, 25, kNeighbourWeight, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiquifyField field(kCells, kCells);
        field.dx()[cell(10, 10)] = c.startDx;
        field.dab(c.tool, kCentre, kHard, c.move, c.strength, 0.1, c.rate);
        EXPECT_NEAR(field.dx()[cell(c.column, 10)], c.dx, 1e-6);
        EXPECT_NEAR(field.dy()[cell(c.column, 10)], c.dy, 1e-6);
    }
}

TEST(LiquifyDab, FrozenCellsResistInProportion)
{
    LiquifyField field(kCells, kCells);
    std::fill(field.frozen().begin(), field.frozen().end(), 1.0f);
    field.frozen()[cell(10, 10)] = 0.5f;
    field.dab(LiquifyTool::warp, kCentre, kHard, {0.1, 0.1}, 1, 0.1, 1);
    EXPECT_NEAR(field.dx()[cell(10, 10)], -1.0, 1e-6); // 0.1 x 20 x 0.5
    EXPECT_NEAR(field.dy()[cell(10, 10)], -1.0, 1e-6);
    field.dx()[cell(10, 10)] = field.dy()[cell(10, 10)] = 0;
    EXPECT_TRUE(field.isEmpty());

    field.dab(LiquifyTool::thaw, kCentre, kHard, {}, 0.8, 0.1, 1);
    EXPECT_FLOAT_EQ(field.frozen()[cell(10, 10)], 0.0f);
    EXPECT_NEAR(field.frozen()[cell(11, 10)], 1 - 0.8 * kNeighbourWeight, 1e-6);
}

TEST(LiquifyDab, ZeroRadiusStillReachesOneAndAHalfCells)
{
    LiquifyField field(kCells, kCells);
    field.dab(LiquifyTool::bloat, kCentre, 0.5, {}, 1, 0, 10);
    const auto moved = [&](int column, int row) {
        return field.dx()[cell(column, row)] != 0 || field.dy()[cell(column, row)] != 0;
    };
    EXPECT_TRUE(moved(11, 10));  // 1 cell away
    EXPECT_TRUE(moved(11, 11));  // 1.41 cells
    EXPECT_FALSE(moved(12, 10)); // 2 cells
    EXPECT_FALSE(moved(10, 10)); // the centre itself has no direction to move
}

// Blue = column x 3, green = row x 5: each pixel names where it came from.
cv::Mat coordinateImage(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(x * 3), static_cast<uchar>(y * 5), 0);
    return image;
}

TEST(LiquifyApply, SamplesThePictureAtThePositionPlusTheDisplacement)
{
    const cv::Mat image = coordinateImage(64, 32);
    LiquifyField field(4, 4);
    const cv::Mat unchanged = field.apply(image);
    EXPECT_EQ(cv::norm(unchanged, image, cv::NORM_INF), 0);

    // One cell is 16 pixels across and 8 down.
    std::fill(field.dx().begin(), field.dx().end(), 1.0f);
    std::fill(field.dy().begin(), field.dy().end(), -0.5f);
    const cv::Mat moved = field.apply(image);
    ASSERT_EQ(moved.size(), image.size());
    EXPECT_EQ(moved.at<cv::Vec3b>(20, 10), image.at<cv::Vec3b>(16, 26));
    EXPECT_EQ(moved.at<cv::Vec3b>(20, 40), image.at<cv::Vec3b>(16, 56));
    // Past the right edge the picture is reflected: column 60 + 16 = 76 reads column 51; row 2 - 4
    // reads row 1.
    EXPECT_EQ(moved.at<cv::Vec3b>(2, 60), image.at<cv::Vec3b>(1, 51));
}

} // namespace
} // namespace lumivare
