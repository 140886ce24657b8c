#pragma once
// Lens distortion correction of the render pipeline's geometry step.

#include <opencv2/core.hpp>

namespace lumivare {

// Barrel (amount > 0) or pincushion (amount < 0) correction, amount -1..1: a new image of the
// same size and type; the given one stays the caller's. A positive amount enlarges the picture
// so that no empty corners appear.
cv::Mat lensDistortion(const cv::Mat &image, double amount);

} // namespace lumivare
