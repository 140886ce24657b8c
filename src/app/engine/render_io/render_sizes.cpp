#include "engine/render_io/render_sizes.h"

#include <opencv2/imgproc.hpp>

namespace lumivare {

namespace render_sizes {

cv::Mat shrinkToLongSide(cv::Mat image, int side)
{
    const int current = longSide(image);
    if (side <= 0 || side >= current)
        return image;
    cv::Mat smaller;
    cv::resize(image, smaller, scaled(image.size(), static_cast<double>(side) / current), 0, 0, cv::INTER_AREA);
    return smaller; // the larger image is released with the parameter
}

} // namespace render_sizes

} // namespace lumivare
