// Grain, vignette, clarity, perspective and the row bands they work in.
#include "engine/pixels/effects.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace lumivare {
namespace {

cv::Mat grey(int width, int height, int level)
{
    return cv::Mat(height, width, CV_8UC3, cv::Scalar::all(level));
}

// Mean and standard deviation of image - reference over all channels.
std::pair<double, double> differenceStats(const cv::Mat &image, const cv::Mat &reference)
{
    cv::Mat difference;
    cv::subtract(image, reference, difference, cv::noArray(), CV_32F);
    cv::Scalar mean, deviation;
    cv::meanStdDev(difference.reshape(1), mean, deviation);
    return {mean[0], deviation[0]};
}

TEST(FinishBands, SplitsIntoViewsOfAtMost256Rows)
{
    struct Case {
        int rows;
        std::vector<int> bands;
    };
    for (const Case &c : {Case{100, {100}}, Case{256, {256}}, Case{513, {256, 256, 1}}}) {
        SCOPED_TRACE(c.rows);
        cv::Mat image = grey(7, c.rows, 0);
        cv::Mat auxiliary(c.rows, 7, CV_8U, cv::Scalar(0));
        std::vector<int> bands;
        int offset = 0;
        Finish::inBands(image, auxiliary, [&](cv::Mat &band, const cv::Mat &auxiliaryBand) {
            EXPECT_EQ(band.data, image.ptr(offset));
            EXPECT_EQ(auxiliaryBand.data, auxiliary.ptr(offset));
            EXPECT_EQ(band.cols, 7);
            EXPECT_EQ(auxiliaryBand.rows, band.rows);
            bands.push_back(band.rows);
            offset += band.rows;
        });
        EXPECT_EQ(bands, c.bands);
    }
}

TEST(FinishBands, Merge3CopiesThePlaneIntoThreeChannels)
{
    cv::Mat plane = (cv::Mat_<float>(1, 2) << 0.5f, 2.0f);
    const cv::Mat merged = Finish::merge3(plane);
    ASSERT_EQ(merged.type(), CV_32FC3);
    EXPECT_EQ(merged.at<cv::Vec3f>(0, 1), cv::Vec3f(2.0f, 2.0f, 2.0f));
}

TEST(FinishGrain, AddsGreyNoiseOfTwelveLevelsScaledByTheBlur)
{
    // At a long side of 2000 the noise is made at the photo's own size, so no resize smooths it.
    const cv::Mat reference = grey(2000, 1000, 128);
    for (double amount : {1.0, 0.5}) {
        SCOPED_TRACE(amount);
        cv::Mat image = reference.clone();
        Finish::grain(image, amount);
        ASSERT_EQ(image.size(), reference.size());
        ASSERT_EQ(image.type(), CV_8UC3);
        // The same grain value goes into all three channels.
        std::vector<cv::Mat> planes;
        cv::split(image, planes);
        EXPECT_EQ(cv::norm(planes[0], planes[1], cv::NORM_INF), 0.0);
        EXPECT_EQ(cv::norm(planes[0], planes[2], cv::NORM_INF), 0.0);
        // Unit noise blurred 3 x 3 at sigma 0.6 keeps a deviation of 0.5005; scaled by 12 x amount
        // and rounded to whole levels (adding 1/12 to the variance).
        const double expected = std::sqrt(std::pow(12 * amount * 0.5005, 2) + 1.0 / 12);
        const auto [mean, deviation] = differenceStats(image, reference);
        EXPECT_NEAR(mean, 0.0, 0.05);
        EXPECT_NEAR(deviation, expected, 0.1);
    }
}

TEST(FinishGrain, FollowsOpenCvsRandomGeneratorAndKeepsTheSize)
{
    const cv::Mat reference = grey(100, 100, 90);
    cv::Mat first = reference.clone(), second = reference.clone(), third = reference.clone();
    cv::theRNG().state = 1234;
    Finish::grain(first, 1.0);
    cv::theRNG().state = 1234;
    Finish::grain(second, 1.0);
    Finish::grain(third, 1.0);
    EXPECT_EQ(first.size(), cv::Size(100, 100));
    EXPECT_EQ(cv::norm(first, second, cv::NORM_INF), 0.0);
    EXPECT_GT(cv::norm(first, third, cv::NORM_INF), 0.0);
}

TEST(FinishVignette, DarkensOrLightensTheCornersAndKeepsTheCentre)
{
    struct Case {
        double amount;
        int corner;
    };
    // At the corners the weight approaches 1 - 0.65 x amount (0.35 at 1, 1.65 clipped at -1).
    for (const Case &c : {Case{1.0, 70}, Case{0.5, 135}, Case{-1.0, 255}}) {
        SCOPED_TRACE(c.amount);
        cv::Mat image = grey(600, 400, 200);
        Finish::vignette(image, c.amount);
        EXPECT_EQ(image.at<cv::Vec3b>(200, 300), cv::Vec3b(200, 200, 200));
        EXPECT_EQ(image.at<cv::Vec3b>(200, 200), cv::Vec3b(200, 200, 200));
        for (const cv::Point corner : {cv::Point(0, 0), cv::Point(599, 0), cv::Point(0, 399), cv::Point(599, 399)})
            EXPECT_NEAR(image.at<cv::Vec3b>(corner)[1], c.corner, 2) << corner;
    }
}

TEST(FinishClarity, FlatGreyIsUnchanged)
{
    cv::Mat image = grey(300, 200, 100);
    Finish::clarity(image, 1.0);
    EXPECT_EQ(cv::norm(image, grey(300, 200, 100), cv::NORM_INF), 0.0);
}

TEST(FinishClarity, PositiveAddsLocalContrastNegativeSoftens)
{
    // Fine stripes around mid grey on a smooth background.
    cv::Mat pattern = grey(400, 300, 128);
    for (int x = 0; x < pattern.cols; x += 8)
        cv::rectangle(pattern, cv::Rect(x, 0, 4, pattern.rows), cv::Scalar::all(148), cv::FILLED);
    auto contrast = [](const cv::Mat &image) {
        cv::Scalar mean, deviation;
        cv::meanStdDev(image, mean, deviation);
        return deviation[0];
    };
    cv::Mat sharper = pattern.clone(), softer = pattern.clone();
    Finish::clarity(sharper, 1.0);
    Finish::clarity(softer, -1.0);
    EXPECT_GT(contrast(sharper), contrast(pattern) * 1.5);
    EXPECT_LT(contrast(softer), contrast(pattern) * 0.5);
}

TEST(FinishPerspective, SourceCornersNarrowAndShortenTheRightEdges)
{
    using P = cv::Point2f;
    struct Case {
        cv::Size size;
        double vertical, horizontal;
        std::array<P, 4> corners; // top-left, top-right, bottom-right, bottom-left
    };
    const cv::Size size(1000, 500);
    const Case cases[] = {
        {size, 0.5, 0, {P(100, 0), P(900, 0), P(1000, 500), P(0, 500)}},
        {size, -1, 0, {P(0, 0), P(1000, 0), P(800, 500), P(200, 500)}},
        {size, 0, 1, {P(0, 100), P(1000, 0), P(1000, 500), P(0, 400)}},
        {size, 0, -0.5, {P(0, 0), P(1000, 50), P(1000, 450), P(0, 500)}},
        {size, 0.25, 0.25, {P(50, 25), P(950, 0), P(1000, 500), P(0, 475)}},
        // 100.1 and 900.9, 60.3 and 542.7 round to the nearest whole pixel.
        {cv::Size(1001, 603), 0.5, 0.5, {P(100, 60), P(901, 0), P(1001, 603), P(0, 543)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.vertical << ", " << c.horizontal);
        const auto corners = Finish::perspectiveCorners(c.size, c.vertical, c.horizontal);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i], c.corners[i]) << "corner " << i;
    }
}

TEST(FinishPerspective, StretchesTheNarrowedTopToTheFullWidth)
{
    // Each pixel holds its own column: after the warp a pixel shows the column it came from.
    cv::Mat image(100, 250, CV_8UC3);
    for (int x = 0; x < image.cols; ++x)
        image.col(x).setTo(cv::Scalar::all(x));
    const cv::Mat out = Finish::perspective(image, 0.5, 0);
    ASSERT_EQ(out.size(), image.size());
    ASSERT_EQ(out.type(), CV_8UC3);
    EXPECT_NE(out.data, image.data);
    EXPECT_NEAR(out.at<cv::Vec3b>(0, 0)[0], 25, 1);    // top-left came from x = 0.1 W
    EXPECT_NEAR(out.at<cv::Vec3b>(0, 249)[0], 224, 1); // top-right from x = 0.9 W
    EXPECT_NEAR(out.at<cv::Vec3b>(99, 0)[0], 0, 1);    // the bottom stays
    EXPECT_NEAR(out.at<cv::Vec3b>(99, 249)[0], 249, 1);
    EXPECT_NEAR(out.at<cv::Vec3b>(0, 125)[0], 125, 1); // the middle column stays
}

} // namespace
} // namespace lumivare
