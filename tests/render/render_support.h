#pragma once
// Small images for the render tests.

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace lumivare {

// One row of the 256 grey levels: pixel i holds level i in every channel.
inline cv::Mat greyRamp()
{
    cv::Mat image(1, 256, CV_8UC3);
    for (int i = 0; i < 256; ++i)
        image.at<cv::Vec3b>(0, i) = cv::Vec3b::all(static_cast<uchar>(i));
    return image;
}

// Smooth colourful content: a random small image scaled up.
inline cv::Mat colourfulImage(int width, int height)
{
    cv::Mat small(4, 6, CV_8UC3), image;
    cv::RNG(11).fill(small, cv::RNG::UNIFORM, 30, 226);
    cv::resize(small, image, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    return image;
}

inline bool samePixels(const cv::Mat &a, const cv::Mat &b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

} // namespace lumivare
