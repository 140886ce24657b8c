#pragma once
// The routines of the portrait retouch that work on the background: its light balance, the
// lens-like blur, the sky mask and the sky edits. Work images are float BGR holding 0..255, masks
// single-channel float 0..1; the inputs stay untouched and every result is a new matrix the
// caller owns.

#include "engine/model/retouch_kinds.h"
#include "vision/photo_analysis.h"

#include <opencv2/core.hpp>

namespace lumivare {

class BackgroundSky {
public:
    BackgroundSky() = delete;

    // Removes the large-scale light and colour variations of the background towards its mean.
    static cv::Mat balanceBackground(const cv::Mat &work, const cv::Mat &backgroundMask, double amount);

    // Lens-like blur of the background of a work image, fed by the background pixels alone;
    // amount 0..1. The caller joins the result through the background mask.
    static cv::Mat bokeh(const cv::Mat &work, const cv::Mat &backgroundMask, double amount);

    // Where the sky is: background, high in the frame, blue or bright.
    static cv::Mat skyMask(const cv::Mat &work, const PhotoAnalysis &analysis);
    // Deepens the sky's blue (enhance 0..1) and replaces it by the style's gradient (none for a
    // value that names no gradient).
    static cv::Mat sky(const cv::Mat &work, const cv::Mat &skyMask, SkyStyle style, double enhance);
};

} // namespace lumivare
