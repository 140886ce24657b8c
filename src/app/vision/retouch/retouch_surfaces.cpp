#include "vision/retouch/retouch_surfaces.h"

#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr double kBlurSide = 640;
constexpr double kBilateralSide = 1024;
constexpr int kMaxKernel = 61;

// The size scaled by s, never below one pixel so that a thin strip still resizes.
cv::Size scaledSize(cv::Size size, double s)
{
    return {std::max(1, int(std::lround(size.width * s))), std::max(1, int(std::lround(size.height * s)))};
}

int kernelFor(double sigma) { return 2 * int(std::ceil(3 * sigma)) + 1; }

} // namespace

cv::Mat RetouchSurfaces::blend(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, double amount)
{
    const bool asGiven = amount == 1 && mask.depth() == CV_32F;
    cv::Mat scaled;
    if (!asGiven)
        mask.convertTo(scaled, CV_32F, amount);
    const cv::Mat mask3 = retouch_util::merge3(asGiven ? mask : scaled);
    cv::Mat difference;
    cv::subtract(target, base, difference);
    cv::Mat product;
    cv::multiply(difference, mask3, product);
    cv::Mat result;
    cv::add(base, product, result);
    return result;
}

cv::Mat RetouchSurfaces::gauss(const cv::Mat &image, double sigma)
{
    sigma = std::max(sigma, 0.8);
    const int k = kernelFor(sigma);
    cv::Mat out;
    if (k <= kMaxKernel) {
        cv::GaussianBlur(image, out, cv::Size(k, k), sigma, 0, cv::BORDER_REFLECT_101);
        return out;
    }
    const double s = double(kMaxKernel) / k;
    cv::Mat shrunk;
    cv::resize(image, shrunk, scaledSize(image.size(), s), 0, 0, cv::INTER_AREA);
    cv::Mat blurred;
    cv::GaussianBlur(shrunk, blurred, cv::Size(kMaxKernel, kMaxKernel), sigma * s, 0, cv::BORDER_REFLECT_101);
    cv::resize(blurred, out, image.size(), 0, 0, cv::INTER_CUBIC);
    return out;
}

cv::Mat RetouchSurfaces::fastBlur(const cv::Mat &image, double fraction)
{
    const double s = std::min(1.0, kBlurSide / std::max(image.cols, image.rows));
    cv::Mat small;
    cv::resize(image, small, scaledSize(image.size(), s), 0, 0, cv::INTER_AREA);
    const double sigma = std::max(fraction * std::max(small.cols, small.rows), 0.8);
    const int k = kernelFor(sigma);
    cv::Mat blurred;
    cv::GaussianBlur(small, blurred, cv::Size(k, k), sigma);
    cv::Mat result;
    cv::resize(blurred, result, image.size(), 0, 0, cv::INTER_CUBIC);
    return result;
}

cv::Mat RetouchSurfaces::smoothSurface(const cv::Mat &source, double strength, double texture)
{
    const int L = std::max(source.cols, source.rows);
    const double f = std::min(1.0, kBilateralSide / L);
    cv::Mat small;
    if (f == 1)
        small = source.clone();
    else
        cv::resize(source, small, scaledSize(source.size(), f), 0, 0, cv::INTER_AREA);
    cv::Mat filtered;
    cv::bilateralFilter(small, filtered, 9, 70 * strength + 20, 7);
    small.release();
    cv::Mat enlarged;
    cv::resize(filtered, enlarged, source.size(), 0, 0, cv::INTER_CUBIC);
    filtered.release();
    cv::Mat smooth;
    enlarged.convertTo(smooth, CV_32FC3);
    enlarged.release();

    cv::Mat sourceF;
    source.convertTo(sourceF, CV_32FC3);
    const double d = std::max(1.0, L / 1500.0);
    const int k = kernelFor(d);
    cv::Mat blurred;
    cv::GaussianBlur(sourceF, blurred, cv::Size(k, k), d);
    cv::Mat detail;
    cv::subtract(sourceF, blurred, detail);

    cv::Mat result;
    cv::addWeighted(smooth, 1, detail, texture * (1 - 0.5 * strength), 0, result);
    return result;
}

} // namespace lumivare
