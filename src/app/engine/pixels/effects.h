#pragma once
// Finishing effects on 8-bit BGR images: clarity, vignette and grain (the last steps of the
// render pipeline, in that order), keystone correction, and the frame compositing of the export
// overlay (defined with the overlays).

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumivare {

class Finish {
public:
    // Height of the row bands in which the real-number work is done.
    static constexpr int kBandRows = 256;

    // Film grain, amount 0..1: blurred unit noise scaled by 12 grey levels at 1, the same in
    // every channel. In place.
    static void grain(cv::Mat &image, double amount);
    // Amount -1..1: positive darkens the edges (to 1 - 0.65 at the corners), negative lightens
    // them; the centre is untouched. In place.
    static void vignette(cv::Mat &image, double amount);
    // Local midtone contrast, amount -1..1. In place.
    static void clarity(cv::Mat &image, double amount);
    // Keystone correction: a new image of the same size; the given one stays the caller's.
    static cv::Mat perspective(const cv::Mat &image, double vertical, double horizontal);
    // Composites the frame PNG (with alpha) stretched over the whole image, in place; false when
    // nothing was drawn because the image is not 8-bit BGR or the PNG has no 8-bit alpha.
    static bool frame(cv::Mat &image, const std::vector<std::uint8_t> &png);

    // The source quadrilateral of perspective (top-left, top-right, bottom-right, bottom-left),
    // rounded to whole pixels.
    static std::array<cv::Point2f, 4> perspectiveCorners(cv::Size size, double vertical, double horizontal);

    using BandStep = std::function<void(cv::Mat &band, const cv::Mat &auxiliaryBand)>;
    // Calls step with the same row band (at most kBandRows rows, all columns) of the image and of
    // the full-size auxiliary image, as views, from the top down.
    static void inBands(cv::Mat &image, const cv::Mat &auxiliary, const BandStep &step);
    // The 3-channel matrix whose channels are copies of the plane.
    static cv::Mat merge3(const cv::Mat &plane);
};

} // namespace lumivare
