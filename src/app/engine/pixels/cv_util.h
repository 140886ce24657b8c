#pragma once
// Splitting an image into its planes and joining planes into one image.

#include <opencv2/core.hpp>

#include <vector>

namespace lumivare::cv_util {

// The channels of a multi-channel matrix as single-channel matrices of their own, in channel
// order (blue, green, red for BGR). The caller owns them.
std::vector<cv::Mat> splitMat(const cv::Mat &image);

// A new matrix made of the planes in list order; the planes stay the caller's.
cv::Mat mergeMats(const std::vector<cv::Mat> &planes);

} // namespace lumivare::cv_util
