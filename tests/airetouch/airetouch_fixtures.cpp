/*
 * Draws input images by plain arithmetic, so the same arguments give the same pixels on every run.
 */
#include "airetouch_fixtures.h"

namespace lumivare::testing {

cv::Mat twoToneImage(int width, int height, int rows, const cv::Vec3b &top, const cv::Vec3b &bottom)
{
    cv::Mat image = uniformImage(width, height, bottom);
    image.rowRange(0, rows).setTo(cv::Scalar(top[0], top[1], top[2]));
    return image;
}

cv::Mat texturedImage(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    // Blue stays within 60 to 179, green within 90 to 199 and red within 110 to 209.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) =
                cv::Vec3b(uchar(60 + (x * 37 + y * 11) % 120), uchar(90 + (x * 13 + y * 29) % 110),
                          uchar(110 + (x * 7 + y * 17) % 100));
    return image;
}

} // namespace lumivare::testing
