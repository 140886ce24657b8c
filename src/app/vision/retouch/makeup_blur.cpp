/*
 * Blurs directly while the kernel fits in 61 pixels, which holds up to sigma 10; beyond that it
 * shrinks the image, blurs it with the scaled sigma and enlarges the result to the old size.
 */
#include "vision/retouch/makeup.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {
constexpr int kMaxKernel = 61;
} // namespace

cv::Mat Makeup::gauss(const cv::Mat &image, double sigma)
{
    sigma = std::max(sigma, 0.8);
    const int k = 2 * int(std::ceil(3 * sigma)) + 1;
    cv::Mat out;
    if (k <= kMaxKernel) {
        cv::GaussianBlur(image, out, cv::Size(k, k), sigma, 0, cv::BORDER_REFLECT_101);
        return out;
    }
    // Sigma 20 asks for k = 121, so s is about 0.504 and the small copy is blurred with sigma
    // 10.1.
    const double s = double(kMaxKernel) / k;
    // At least one pixel, so that a thin strip still shrinks to a valid image.
    const cv::Size small(std::max(1, int(std::lround(image.cols * s))), std::max(1, int(std::lround(image.rows * s))));
    cv::Mat shrunk;
    cv::resize(image, shrunk, small, 0, 0, cv::INTER_AREA);
    cv::Mat blurred;
    cv::GaussianBlur(shrunk, blurred, cv::Size(kMaxKernel, kMaxKernel), sigma * s, 0, cv::BORDER_REFLECT_101);
    cv::resize(blurred, out, image.size(), 0, 0, cv::INTER_CUBIC);
    return out;
}

} // namespace lumivare
