#pragma once
// The pixel steps of the photo video (OpenCV, no Qt).

#include <opencv2/core.hpp>

namespace lumivare {

// A photo made ready for the video: never enlarged, shrunk with area interpolation so that its
// shorter side is at most `shortSide`.
cv::Mat shrinkToShortSide(const cv::Mat &image, int shortSide);

// The part of the image, resized by `scale` (at least to w x h) with area interpolation, that
// lies centred in a w x h rectangle; a copy.
cv::Mat scaledCentre(const cv::Mat &image, int w, int h, double scale);

// The video frame (width x height) of one photo: filling the frame when the shapes differ by
// less than 3 %, else contained and centred on a blurred copy of itself that covers the frame.
cv::Mat photoVideoFrame(const cv::Mat &image, int width, int height);

} // namespace lumivare
