// Where the strokes lie: the painted mask and the square around them.
#include "vision/tools/smart_eraser.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr double kBrushScale = 1.15;
constexpr int kMinBrushPixels = 2;
constexpr double kCropGrowth = 2.2;
constexpr int kMinCropSide = 384;

} // namespace

// Paints a little wider than the stored radius: 0.02 on a long side of 4000 gives 80 x 1.15 = 92
// pixels. Both the mask and the crop take their radius from here, so their extents agree.
int SmartEraser::brushPixels(double radius, int longSide)
{
    return std::max(kMinBrushPixels, int(std::lround(radius * longSide * kBrushScale)));
}

cv::Mat SmartEraser::strokeMask(const EraseStrokes &strokes, cv::Size size)
{
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    const int longSide = std::max(size.width, size.height);
    for (const EraseStroke &stroke : strokes) {
        const int r = brushPixels(stroke.radius, longSide);
        // Starts empty for each stroke, so the end of one stroke is not joined to the start of the
        // next.
        std::optional<cv::Point> previous;
        for (const QPointF &point : stroke.points) {
            const cv::Point p(int(std::lround(point.x() * size.width)), int(std::lround(point.y() * size.height)));
            // The circle makes a single point visible and rounds the ends and bends; the line, as
            // thick as the circle is wide, fills the space between distant points.
            cv::circle(mask, p, r, cv::Scalar(255), cv::FILLED);
            if (previous)
                cv::line(mask, *previous, p, cv::Scalar(255), 2 * r, cv::LINE_8);
            previous = p;
        }
    }
    return mask;
}

std::optional<cv::Rect> SmartEraser::cropFor(const EraseStrokes &strokes, cv::Size size)
{
    const int W = size.width, H = size.height;
    const int longSide = std::max(W, H);
    // The bounds start inside out, so without points they stay that way and the check below
    // answers none.
    double minX = W, minY = H, maxX = 0, maxY = 0;
    for (const EraseStroke &stroke : strokes) {
        const int r = brushPixels(stroke.radius, longSide);
        for (const QPointF &point : stroke.points) {
            const double x = point.x() * W, y = point.y() * H;
            minX = std::min(minX, x - r);
            minY = std::min(minY, y - r);
            maxX = std::max(maxX, x + r);
            maxY = std::max(maxY, y + r);
        }
    }
    if (maxX <= minX || maxY <= minY)
        return std::nullopt;

    // Bounds of 100 x 60 give 220, raised to 384.
    int side = std::max(int(std::lround(kCropGrowth * std::max(maxX - minX, maxY - minY))), kMinCropSide);
    // The cap comes after the minimum, so a small photo wins over 384 and the upper limits W -
    // side and H - side below never turn negative, as std::clamp requires.
    side = std::min(side, std::min(W, H));
    const double centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    const int left = std::clamp(int(std::lround(centreX - side / 2.0)), 0, W - side);
    const int top = std::clamp(int(std::lround(centreY - side / 2.0)), 0, H - side);
    return cv::Rect(left, top, side, side);
}

} // namespace lumivare
