// The watermark and the photo frame drawn on exports.
#include "engine/pixels/effects.h"
#include "engine/pixels/overlay.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace lumivare {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes png(const cv::Mat &image)
{
    Bytes bytes;
    cv::imencode(".png", image, bytes);
    return bytes;
}

// An opaque white mark of the given size, as PNG with alpha.
Bytes whiteMark(int width, int height)
{
    return png(cv::Mat(height, width, CV_8UC4, cv::Scalar(255, 255, 255, 255)));
}

// The bounding box of the pixels that differ from black.
cv::Rect drawnArea(const cv::Mat &image)
{
    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    std::vector<cv::Point> points;
    cv::findNonZero(grey, points);
    return points.empty() ? cv::Rect() : cv::boundingRect(points);
}

TEST(WatermarkPlacement, SizePositionAndMargin)
{
    struct Case {
        cv::Size photo;
        cv::Size mark;
        WatermarkPosition position;
        double size;
        cv::Rect expected;
    };
    using P = WatermarkPosition;
    const Case cases[] = {
        // Margin 120, 1320 px wide, 120 px from the right and bottom edges.
        {{6000, 4000}, {100, 50}, P::bottomRight, 0.22, {4560, 3220, 1320, 660}},
        {{600, 400}, {100, 50}, P::topLeft, 0.22, {12, 12, 132, 66}},
        {{600, 400}, {100, 50}, P::topCentre, 0.22, {234, 12, 132, 66}},
        {{600, 400}, {100, 50}, P::middleRight, 0.22, {456, 167, 132, 66}},
        {{600, 400}, {100, 50}, P::bottomLeft, 0.22, {12, 322, 132, 66}},
        // The centre ignores the margin.
        {{600, 400}, {100, 50}, P::centre, 0.5, {150, 125, 300, 150}},
        // Too small: 8 px wide, at least 2 px high.
        {{600, 400}, {100, 10}, P::topLeft, 0.001, {12, 12, 8, 2}},
        // Wider and higher than the photo: cut to the photo, then kept inside it.
        {{200, 100}, {100, 80}, P::bottomRight, 3.0, {0, 0, 200, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.photo << " position " << int(c.position) << " size " << c.size);
        cv::Mat photo(c.photo, CV_8UC3, cv::Scalar::all(0));
        Watermark(whiteMark(c.mark.width, c.mark.height), c.position, c.size, 1.0).apply(photo);
        EXPECT_EQ(drawnArea(photo), c.expected);
    }
}

TEST(WatermarkPlacement, PositionOutsideTheNinePlacesIsARangeError)
{
    cv::Mat photo(100, 100, CV_8UC3, cv::Scalar::all(0));
    EXPECT_THROW(Watermark(whiteMark(10, 10), static_cast<WatermarkPosition>(9), 0.2, 1.0).apply(photo),
                 std::out_of_range);
    EXPECT_THROW(Watermark(whiteMark(10, 10), static_cast<WatermarkPosition>(-1), 0.2, 1.0).apply(photo),
                 std::out_of_range);
}

TEST(WatermarkBlend, OpacityScalesTheMarksAlpha)
{
    // Half-transparent red mark on grey.
    const Bytes mark = png(cv::Mat(20, 40, CV_8UC4, cv::Scalar(0, 0, 255, 128)));
    const cv::Mat grey(100, 200, CV_8UC3, cv::Scalar::all(100));
    struct Case {
        double opacity;
        cv::Vec3b inside;
    };
    // 100 + (255 - 100) x 128/255 x opacity for red, 100 - 100 x 128/255 x opacity for blue and green.
    for (const Case &c : {Case{0.0, {100, 100, 100}}, Case{1.0, {50, 50, 178}}, Case{0.5, {75, 75, 139}}}) {
        SCOPED_TRACE(c.opacity);
        cv::Mat photo = grey.clone();
        Watermark(mark, WatermarkPosition::centre, 0.2, c.opacity).apply(photo);
        EXPECT_EQ(photo.at<cv::Vec3b>(50, 100), c.inside);
        EXPECT_EQ(photo.at<cv::Vec3b>(5, 5), cv::Vec3b(100, 100, 100));
    }
}

TEST(WatermarkBlend, FullOpacityCopiesOpaquePixelsExactly)
{
    cv::Mat mark(16, 16, CV_8UC4);
    cv::randu(mark, 0, 256);
    mark.reshape(1, 16 * 16).col(3).setTo(255);
    cv::Mat photo(64, 64, CV_8UC3, cv::Scalar::all(7));
    // 0.25 of 64 is the mark's own width, so no resampling happens.
    Watermark(png(mark), WatermarkPosition::topLeft, 0.25, 1.0).apply(photo);
    cv::Mat colour;
    cv::cvtColor(mark, colour, cv::COLOR_BGRA2BGR);
    const int margin = 2; // round(64 x 0.03)
    EXPECT_EQ(cv::norm(photo(cv::Rect(margin, margin, 16, 16)), colour, cv::NORM_INF), 0.0);
}

TEST(WatermarkBlend, WrongInputsDrawNothing)
{
    const cv::Mat black(60, 80, CV_8UC3, cv::Scalar::all(0));
    const Bytes opaque = whiteMark(10, 10);
    const Bytes withoutAlpha = png(cv::Mat(10, 10, CV_8UC3, cv::Scalar::all(255)));
    const Bytes sixteenBit = png(cv::Mat(10, 10, CV_16UC4, cv::Scalar::all(65535)));
    for (const Bytes &mark : {withoutAlpha, sixteenBit, Bytes{}, Bytes{1, 2, 3}}) {
        cv::Mat photo = black.clone();
        Watermark(mark, WatermarkPosition::bottomRight, 0.5, 1.0).apply(photo);
        EXPECT_EQ(cv::norm(photo, black, cv::NORM_INF), 0.0);
    }
    cv::Mat bgra(60, 80, CV_8UC4, cv::Scalar::all(0));
    Watermark(opaque, WatermarkPosition::bottomRight, 0.5, 1.0).apply(bgra);
    EXPECT_EQ(cv::countNonZero(bgra.reshape(1)), 0);
}

// A square frame: an opaque red border of 10 px around a transparent window.
Bytes squareFrame()
{
    cv::Mat frame(100, 100, CV_8UC4, cv::Scalar(0, 0, 255, 255));
    frame(cv::Rect(10, 10, 80, 80)).setTo(cv::Scalar(0, 0, 0, 0));
    return png(frame);
}

TEST(FrameOverlayDrawing, SquareFrameIsStretchedOverA3To2Photo)
{
    const cv::Mat grey(400, 600, CV_8UC3, cv::Scalar::all(100));
    cv::Mat photo = grey.clone();
    ASSERT_TRUE(Finish::frame(photo, squareFrame()));
    const cv::Vec3b red(0, 0, 255), untouched(100, 100, 100);
    // The border is 60 px wide on the left and right and 40 px high at the top and bottom.
    EXPECT_EQ(photo.at<cv::Vec3b>(200, 50), red);
    EXPECT_EQ(photo.at<cv::Vec3b>(200, 70), untouched);
    EXPECT_EQ(photo.at<cv::Vec3b>(200, 550), red);
    EXPECT_EQ(photo.at<cv::Vec3b>(30, 300), red);
    EXPECT_EQ(photo.at<cv::Vec3b>(50, 300), untouched);
    EXPECT_EQ(photo.at<cv::Vec3b>(370, 300), red);
    EXPECT_EQ(photo.at<cv::Vec3b>(200, 300), untouched);
    EXPECT_EQ(photo.at<cv::Vec3b>(399, 599), red);
}

TEST(FrameOverlayDrawing, BandsTogetherGiveTheWholeStretchedFrame)
{
    // An opaque stripe across the band edge at row 256 in an all-blue frame, composited on
    // black: the blue channel of the result is the stretched frame's alpha.
    cv::Mat frame(60, 60, CV_8UC4, cv::Scalar(255, 0, 0, 0));
    frame(cv::Rect(0, 20, 60, 20)).setTo(cv::Scalar(255, 0, 0, 255));
    cv::Mat photo(600, 300, CV_8UC3, cv::Scalar::all(0));
    ASSERT_TRUE(Finish::frame(photo, png(frame)));

    const double sx = 300.0 / 60, sy = 600.0 / 60;
    const cv::Mat m = (cv::Mat_<double>(2, 3) << sx, 0, sx / 2 - 0.5, 0, sy, sy / 2 - 0.5);
    cv::Mat whole;
    cv::warpAffine(frame, whole, m, photo.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::Mat wholeAlpha, blue;
    cv::extractChannel(whole, wholeAlpha, 3);
    cv::extractChannel(photo, blue, 0);
    EXPECT_LE(cv::norm(blue, wholeAlpha, cv::NORM_INF), 1.0);
    EXPECT_EQ(photo.at<cv::Vec3b>(255, 150), cv::Vec3b(255, 0, 0));
    EXPECT_EQ(photo.at<cv::Vec3b>(256, 150), cv::Vec3b(255, 0, 0));
    EXPECT_EQ(photo.at<cv::Vec3b>(100, 150), cv::Vec3b(0, 0, 0));
}

TEST(FrameOverlayDrawing, FrameWithoutAlphaDrawsNothingButTheWatermarkIsStillDrawn)
{
    const Bytes rgbFrame = png(cv::Mat(100, 100, CV_8UC3, cv::Scalar(0, 0, 255)));
    const cv::Mat black(400, 600, CV_8UC3, cv::Scalar::all(0));
    cv::Mat photo = black.clone();
    EXPECT_FALSE(Finish::frame(photo, rgbFrame));
    EXPECT_EQ(cv::norm(photo, black, cv::NORM_INF), 0.0);

    const FrameOverlay overlay(rgbFrame, Watermark(whiteMark(100, 50), WatermarkPosition::topLeft, 0.22, 1.0));
    overlay.apply(photo);
    EXPECT_EQ(drawnArea(photo), cv::Rect(12, 12, 132, 66));
}

TEST(FrameOverlayDrawing, OverlayDrawsTheFrameThenTheWatermarkOnTop)
{
    cv::Mat photo(400, 600, CV_8UC3, cv::Scalar::all(100));
    const FrameOverlay overlay(squareFrame(), Watermark(whiteMark(100, 50), WatermarkPosition::topLeft, 0.22, 1.0));
    const Watermark &asWatermark = overlay;
    asWatermark.apply(photo);
    EXPECT_EQ(photo.at<cv::Vec3b>(20, 20), cv::Vec3b(255, 255, 255)); // watermark over the border
    EXPECT_EQ(photo.at<cv::Vec3b>(300, 20), cv::Vec3b(0, 0, 255));    // border
    EXPECT_EQ(overlay.position, WatermarkPosition::topLeft);
    EXPECT_DOUBLE_EQ(overlay.size, 0.22);

    const FrameOverlay frameOnly(squareFrame(), std::nullopt);
    EXPECT_TRUE(frameOnly.png.empty());
    EXPECT_EQ(frameOnly.position, WatermarkPosition::bottomRight);
    EXPECT_EQ(frameOnly.size, 0.0);
    EXPECT_EQ(frameOnly.opacity, 0.0);
    cv::Mat framed(400, 600, CV_8UC3, cv::Scalar::all(100));
    frameOnly.apply(framed);
    EXPECT_EQ(framed.at<cv::Vec3b>(20, 20), cv::Vec3b(0, 0, 255));
}

TEST(FrameOverlayDrawing, WrongImagesAreNotDrawnOn)
{
    cv::Mat empty;
    EXPECT_FALSE(Finish::frame(empty, squareFrame()));
    cv::Mat grey(40, 60, CV_8UC1, cv::Scalar(0));
    EXPECT_FALSE(Finish::frame(grey, squareFrame()));
    EXPECT_EQ(cv::countNonZero(grey), 0);
}

} // namespace
} // namespace lumivare
