#pragma once
// The two pipeline steps that need the vision retouch code: the portrait retouch (step 1) and
// the colour match (step 8). The pipeline calls them through this hook so that the retouch
// code plugs in without the pipeline changing.
//
// A member left empty skips its step silently and reports no stage, exactly as the pipeline
// does without an analysis; so the default hook renders everything but these two steps.
// The pipeline decides whether a step runs (its gate) and clamps the values it passes.

#include "engine/model/adjustments.h"
#include "engine/model/lab_stats.h"
#include "vision/photo_analysis.h"

#include <opencv2/core.hpp>

#include <functional>

namespace lumivare {

struct PortraitSteps {
    // Called when the edit needs it (hasAi) and an analysis is given, with the analysis already
    // narrowed to the chosen faces. Takes over the 8-bit BGR image and returns the one that holds
    // the result (it may be the same matrix).
    std::function<cv::Mat(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis &analysis)> retouch;
    // Called when hasColorMatch; moves the image towards the statistics by strength (already
    // clamped to 0..1), in place.
    std::function<void(cv::Mat &image, const LabStats &stats, double strength)> colorMatch;
};

} // namespace lumivare
