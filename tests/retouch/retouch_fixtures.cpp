/*
 * Builds small 8-bit images whose pixels follow from their position, so a test can work out
 * expected values by hand, and reads or compares pixels.
 */
#include "retouch_fixtures.h"

#include <opencv2/core.hpp>

namespace lumivare::testing {

cv::Mat horizontalRamp(int width, int height)
{
    // uchar(x) wraps: column 256 is 0 again, so wider ramps repeat.
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b::all(uchar(x));
    return image;
}

cv::Mat verticalRamp(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    // setTo saturates instead, so rows past 255 stay at 255.
    for (int y = 0; y < height; ++y)
        image.row(y).setTo(cv::Scalar::all(y));
    return image;
}

cv::Mat texturedImage(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(140 + (x * 7 + y * 3) % 30), uchar(170 + (x * 5 + y * 11) % 30),
                                                  uchar(190 + (x * 3 + y * 5) % 30));
    return image;
}

cv::Vec3b at(const cv::Mat &image, int x, int y)
{
    return image.at<cv::Vec3b>(y, x);
}

double maxDifference(const cv::Mat &a, const cv::Mat &b)
{
    // The largest difference in any single channel, not a per-pixel distance.
    return cv::norm(a, b, cv::NORM_INF);
}

} // namespace lumivare::testing
