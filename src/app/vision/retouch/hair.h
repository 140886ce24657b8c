#pragma once
// The routines of the portrait retouch that recolour the hair: hue, saturation and gloss, and the
// cover of grey strands. Work images are float BGR holding 0..255, masks single-channel float
// 0..1; the inputs stay untouched and every result is a new work image the caller owns.

#include <opencv2/core.hpp>

namespace lumivare {

class Hair {
public:
    Hair() = delete;

    // Hue shift in degrees, saturation change (-1 grey .. +1 double) and gloss 0..1.
    static cv::Mat hair(const cv::Mat &work, double hue, double saturation, double gloss);

    // Grey or white strands of the hair take the hair's average colour; amount 0..1 (clamped).
    static cv::Mat coverGreyHair(const cv::Mat &work, const cv::Mat &hairMask, double amount);
};

} // namespace lumivare
