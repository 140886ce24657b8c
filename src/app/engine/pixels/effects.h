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
    // Height of the bands the effects spread over the thread pool: small enough that every core
    // gets some.
    static constexpr int kParallelBandRows = 32;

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

    // Grain, vignette and clarity are each an auxiliary image of the photo's size and a
    // per-pixel change made with it band by band (GrainStep, VignetteStep and ClarityStep join the
    // two). These are the parts.

    // Unit normal noise of the size, made in stripes on OpenCV's thread pool, each stripe from a
    // generator seeded by one draw of the calling thread's generator.
    static cv::Mat grainNoise(cv::Size size);
    // The noise blurred 3 x 3 at sigma 0.6 and turned into CV_8U grain levels around 128.
    static cv::Mat grainFromNoise(const cv::Mat &noise, double amount);
    // The size at which a photo's grain noise is made: a long side of 2000, each side at least 2.
    static cv::Size grainNoiseSize(cv::Size photo);
    // The 128 x 128 CV_16U vignette weights (16384 meaning 1) that are enlarged to the photo.
    static cv::Mat vignetteTable(double amount);
    // Clarity: the base before enlarging, the photo's grey levels shrunk to a long side of 400
    // and blurred at sigma 6 (CV_8U).
    static cv::Mat claritySmallBase(const cv::Mat &image);

    // The per-pixel changes. `band` is any rows of the photo (a view, changed in place) and the
    // auxiliary bands are the same rows of the auxiliary images. Each gives exactly what the
    // real-number round trip of its step gives (grain: saturate(p + g - 128)).
    static void addGrain(cv::Mat &band, const cv::Mat &grainBand);
    static void weighVignette(cv::Mat &band, const cv::Mat &weightBand);
    // Clarity takes each pixel's grey level (cvtColor's) from the band itself.
    static void addClarity(cv::Mat &band, const cv::Mat &baseBand, double amount);

    using BandStep = std::function<void(cv::Mat &band, const cv::Mat &auxiliaryBand)>;
    // Calls step with the same row band (at most kBandRows rows, all columns) of the image and of
    // the full-size auxiliary image, as views, from the top down, one band after another.
    static void inBands(cv::Mat &image, const cv::Mat &auxiliary, const BandStep &step);
    // The 3-channel matrix whose channels are copies of the plane.
    static cv::Mat merge3(const cv::Mat &plane);
};

} // namespace lumivare
