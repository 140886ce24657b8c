/*
 * Wraps OpenCV's split and merge so that results are returned by value instead of through output
 * arguments.
 */
#include "engine/pixels/cv_util.h"

namespace lumivare::cv_util {

std::vector<cv::Mat> splitMat(const cv::Mat &image)
{
    std::vector<cv::Mat> planes;
    cv::split(image, planes);
    return planes;
}

cv::Mat mergeMats(const std::vector<cv::Mat> &planes)
{
    cv::Mat image;
    cv::merge(planes, image);
    return image;
}

} // namespace lumivare::cv_util
