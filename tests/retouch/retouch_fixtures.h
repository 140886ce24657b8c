#pragma once
// Hand-made analyses, faces and small synthetic images for the retouch tests.

#include "vision/face.h"
#include "vision/photo_analysis.h"
#include "vision/segment.h"

#include <opencv2/core.hpp>

#include <map>
#include <vector>

namespace lumivare::testing {

// Class planes with the same probability in every cell (classes not named are 0).
PhotoAnalysis uniformAnalysis(const std::map<Segment, float> &levels, std::vector<Face> faces = {});

// A face box with its landmarks at the usual places: eyes at 40 % of the box height (30 % and
// 70 % across), nose tip at the centre 60 % down, mouth corners at 35 % and 65 % across, 80 % down.
Face faceIn(double x, double y, double w, double h);

// 8-bit BGR images.
cv::Mat uniformImage(int width, int height, const cv::Vec3b &bgr);
cv::Mat horizontalRamp(int width, int height); // every channel = column index
cv::Mat verticalRamp(int width, int height);   // every channel = row index
cv::Mat texturedImage(int width, int height);  // light, varied, nowhere flat

// The pixel at (x, y) as (B, G, R) of an 8-bit image.
cv::Vec3b at(const cv::Mat &image, int x, int y);

bool samePixels(const cv::Mat &a, const cv::Mat &b);
double maxDifference(const cv::Mat &a, const cv::Mat &b);

} // namespace lumivare::testing
