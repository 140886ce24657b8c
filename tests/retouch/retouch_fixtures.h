#pragma once
// Small synthetic images for the retouch tests, beside the shared portrait fixtures.

#include "portrait_fixtures/portrait_fixtures.h"

#include <opencv2/core.hpp>

namespace lumivare::testing {

// 8-bit BGR images.
cv::Mat horizontalRamp(int width, int height); // every channel = column index
cv::Mat verticalRamp(int width, int height);   // every channel = row index
cv::Mat texturedImage(int width, int height);  // light, varied, nowhere flat

// The pixel at (x, y) as (B, G, R) of an 8-bit image.
cv::Vec3b at(const cv::Mat &image, int x, int y);

double maxDifference(const cv::Mat &a, const cv::Mat &b);

} // namespace lumivare::testing
