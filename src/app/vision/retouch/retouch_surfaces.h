#pragma once
// The blend and the blurs that the retouch routines and the retouch steps share. Work images are
// float BGR holding 0..255, masks single-channel float 0..1; the inputs stay untouched and every
// result is a new matrix the caller owns.

#include <opencv2/core.hpp>

namespace lumivare {

class RetouchSurfaces {
public:
    RetouchSurfaces() = delete;

    // base + (target - base) x (mask x amount), the one-channel mask spread to three channels.
    // Float three-channel base and target; a mask of another depth is taken as float.
    static cv::Mat blend(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, double amount = 1);

    // Gaussian blur (sigma at least 0.8) whose kernel never exceeds 61 x 61: larger sigmas run on
    // a shrunken copy.
    static cv::Mat gauss(const cv::Mat &image, double sigma);

    // A strong blur whose sigma is the fraction of the long side, run on a copy whose long side
    // is at most 640 pixels.
    static cv::Mat fastBlur(const cv::Mat &image, double fraction);

    // Edge-preserving smoothing of the 8-bit source that keeps part of its fine texture
    // (texture 0..1, less of it the stronger the smoothing): a float three-channel image of the
    // source's size. The bilateral filter runs at a long side of at most 1024 pixels; only the
    // fine detail is taken at full size.
    static cv::Mat smoothSurface(const cv::Mat &source, double strength, double texture);
};

} // namespace lumivare
