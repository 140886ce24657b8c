#pragma once
// Small helpers shared by the retouch routines.

#include <opencv2/core.hpp>

namespace lumivare::retouch_util {

// -1, 0 or +1.
inline int signOf(double v)
{
    return (v > 0) - (v < 0);
}

inline double clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// The pixels where a soft 0..1 mask exceeds about one half, as an 8-bit 0/255 mask.
cv::Mat hardMask(const cv::Mat &soft);

// One single-channel plane repeated into three channels.
cv::Mat merge3(const cv::Mat &plane);

// Throws std::invalid_argument unless the image is an 8-bit three-channel BGR matrix.
void requireBgr8(const cv::Mat &image, const char *routine);

} // namespace lumivare::retouch_util
