#pragma once
// Automatic colour and colour match: the automatic light and colour settings of a photo, the Lab
// statistics that describe its colour mood, and the transfer of an image's colours towards such
// statistics. Images are 8-bit BGR.

#include "engine/model/adjustments.h"
#include "engine/model/lab_stats.h"

#include <opencv2/core.hpp>

#include <functional>

namespace lumivare {

class SmartColor {
public:
    SmartColor() = delete;

    // The given adjustments with exposure, contrast, highlights, shadows, temperature, tint and
    // vibrance set to an automatic correction measured on the image; every other field kept.
    static Adjustments autoColor(const cv::Mat &image, const Adjustments &adjustments);

    // The statistics of the whole image.
    static LabStats labStats(const cv::Mat &image);

    // Moves the colours of the image, in place, towards the statistics by strength 0..1 (1: the
    // image takes the statistics). An empty image stays as it is. Throws std::invalid_argument
    // unless the image is 8-bit BGR.
    static void match(cv::Mat &image, const LabStats &stats, double strength);

    // Rows per band of match: its float temporaries stay small on full-size exports.
    static constexpr int kBandRows = 256;

private:
    // A copy whose longer side is at most 800 pixels.
    static cv::Mat small(const cv::Mat &image);
    // Float Lab of the image scaled to 0..1.
    static cv::Mat toLab(const cv::Mat &image);
    // Runs the action on views of consecutive bands of kBandRows rows (the last one shorter).
    static void bands(cv::Mat &image, const std::function<void(cv::Mat &band)> &action);
};

} // namespace lumivare
