#pragma once
// Grain, vignette and clarity as steps that change any band of rows of the photo they were made
// for. Each makes its auxiliary image small once (grain noise at a long side of 2000, the
// 128 x 128 vignette table, the clarity base at 400) and enlarges only the rows a band needs,
// so no full-size real-number or auxiliary image exists; the render pipeline runs the band steps
// of several effects in one pass. The enlargement follows cv::resize within one level.
//
// A step is made on one thread and then used by many: apply only reads the step.

#include "engine/pixels/band_resize.h"
#include "engine/pixels/effects.h"

#include <opencv2/core.hpp>

namespace lumivare {

// The band buffers of one thread, reused from band to band.
struct FinishScratch {
    cv::Mat values;
    cv::Mat sourceRows;
    cv::Mat levels;
};

class GrainStep {
public:
    // Draws the noise from the calling thread's OpenCV generator.
    GrainStep(cv::Size photo, double amount);
    // Adds the grain of `rows` of the photo to band, which holds those rows.
    void apply(cv::Mat &band, const cv::Range &rows, FinishScratch &scratch) const;

private:
    cv::Mat grain8_;
    BandResize enlarge_;
};

class VignetteStep {
public:
    VignetteStep(cv::Size photo, double amount);
    void apply(cv::Mat &band, const cv::Range &rows, FinishScratch &scratch) const;

private:
    cv::Mat table_;
    BandResize enlarge_;
};

class ClarityStep {
public:
    // Makes the small base from the photo now; apply then changes the photo band by band.
    ClarityStep(const cv::Mat &photo, double amount);
    void apply(cv::Mat &band, const cv::Range &rows, FinishScratch &scratch) const;

private:
    cv::Mat smallBase_;
    BandResize enlarge_;
    double amount_;
};

} // namespace lumivare
