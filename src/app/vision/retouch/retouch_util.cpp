/*
 * Turns soft masks into binary ones, repeats a plane for three-channel arithmetic, and rejects
 * images of the wrong type with the calling routine's name.
 */
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <stdexcept>
#include <string>

namespace lumivare::retouch_util {

cv::Mat hardMask(const cv::Mat &soft)
{
    cv::Mat bytes;
    soft.convertTo(bytes, CV_8U, 255);
    cv::Mat hard;
    // Strictly greater: 0.5 is stored as 128 and still gives 0.
    cv::threshold(bytes, hard, 128, 255, cv::THRESH_BINARY);
    return hard;
}

cv::Mat merge3(const cv::Mat &plane)
{
    cv::Mat merged;
    cv::merge(std::vector<cv::Mat>{plane, plane, plane}, merged);
    return merged;
}

void requireBgr8(const cv::Mat &image, const char *routine)
{
    if (image.type() != CV_8UC3)
        throw std::invalid_argument(std::string(routine) + ": expects an 8-bit three-channel BGR image");
}

} // namespace lumivare::retouch_util
