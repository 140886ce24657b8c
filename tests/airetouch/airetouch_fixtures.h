#pragma once
// Synthetic images for the portrait retouch and colour tests, beside the shared portrait fixtures.

#include "portrait_fixtures/portrait_fixtures.h"

#include <opencv2/core.hpp>

namespace lumivare::testing {

// 8-bit BGR images. The top `rows` rows one colour, the rest another.
cv::Mat twoToneImage(int width, int height, int rows, const cv::Vec3b &top, const cv::Vec3b &bottom);
// Light, varied, nowhere flat.
cv::Mat texturedImage(int width, int height);

} // namespace lumivare::testing
