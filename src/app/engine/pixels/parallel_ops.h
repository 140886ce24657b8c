#pragma once
// OpenCV operations that OpenCV runs on one thread, spread over its thread pool in bands of rows
// with the very same arithmetic: every band is computed by the same call on a view of the
// image, so the result equals one call on the whole image.

#include <opencv2/core.hpp>

namespace lumivare::parallel_ops {

// src.convertTo(dst, type, alpha, beta), band by band. dst is (re)allocated unless it already
// has the size and type; it must not share pixels with src.
void convertTo(const cv::Mat &src, cv::Mat &dst, int type, double alpha = 1, double beta = 0);

// cv::GaussianBlur, band by band for float images. Each band of dst is filtered from the same
// rows of src as a view of the whole source, so the filter reads the real rows around the band
// and applies the border only at the image's own edges. Other depths and single columns, which
// OpenCV filters with other code when whole, take one call. dst is allocated anew when it does
// not fit; it must not share pixels with src. borderType must not include BORDER_ISOLATED.
void gaussianBlur(const cv::Mat &src, cv::Mat &dst, cv::Size ksize, double sigmaX, double sigmaY = 0,
                  int borderType = cv::BORDER_DEFAULT);

} // namespace lumivare::parallel_ops
