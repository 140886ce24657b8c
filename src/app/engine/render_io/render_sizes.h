#pragma once
// Size arithmetic of the preview and export decodes.

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare::render_sizes {

inline int longSide(const cv::Mat &image)
{
    return std::max(image.cols, image.rows);
}

// Each side times the factor, rounded half away from zero, at least 1.
inline cv::Size scaled(cv::Size size, double factor)
{
    return {std::max(1, static_cast<int>(std::lround(size.width * factor))),
            std::max(1, static_cast<int>(std::lround(size.height * factor)))};
}

// The image shrunk with area interpolation so that its long side is at most `side`; the image
// itself when it is not larger. Takes over the image; the larger one is released.
cv::Mat shrinkToLongSide(cv::Mat image, int side);

} // namespace lumivare::render_sizes
