#pragma once
// Rows of a resized one-channel image, computed a band at a time, so that an auxiliary image
// scaled up to a photo's size never has to exist at full size. The pixel mapping, the
// coefficients and the replicated borders are those of cv::resize with INTER_LINEAR or
// INTER_CUBIC; the arithmetic is plain floating point, so a value can differ from OpenCV's
// fixed-point or vectorised result by its last rounding (one level of the source's depth).

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

namespace lumivare {

class BandResize {
public:
    // source: CV_8U or CV_16U, one channel, not empty; interpolation: cv::INTER_LINEAR or
    // cv::INTER_CUBIC. Keeps a reference to the source's pixels.
    BandResize(const cv::Mat &source, cv::Size size, int interpolation);

    cv::Size size() const { return size_; }

    // Rows [rows.start, rows.end) of the resized image, unrounded, into out (CV_32F, resized to
    // rows x width). scratch holds the source rows the band needs, scaled horizontally; give
    // each thread its own.
    void rows(const cv::Range &rows, cv::Mat &out, cv::Mat &scratch) const;

private:
    // Per output index, `taps` source indices (replicated at the edges) and their weights.
    struct Axis {
        std::vector<int> index;
        std::vector<float> weight;
    };
    Axis axis(int sourceLength, int targetLength) const;
    void scaleRow(int sourceRow, float *out) const;

    cv::Mat source_;
    cv::Size size_;
    int taps_;
    Axis x_, y_;
};

// The grey level of a BGR pixel exactly as cvtColor COLOR_BGR2GRAY computes it (weights in
// units of 2^-15 that add up to 1, rounded).
inline std::uint8_t greyLevel(int blue, int green, int red)
{
    return static_cast<std::uint8_t>((blue * 3735 + green * 19235 + red * 9798 + (1 << 14)) >> 15);
}

// The grey levels of an 8-bit BGR image shrunk to the size by area averaging: what
// resize(cvtColor(image, COLOR_BGR2GRAY), size, INTER_AREA) gives, within one level, but
// without the full-size grey image; output rows are made in parallel. A size larger than the
// image on either side goes through cvtColor and resize.
cv::Mat areaShrunkGrey(const cv::Mat &bgr, cv::Size size);

} // namespace lumivare
