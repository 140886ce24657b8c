#pragma once
// Automatic colour and colour match: the automatic light and colour settings of a photo, the six
// Lab statistics that describe its colour mood, and the transfer of an image's colours towards
// such statistics. Images are 8-bit BGR.

#include "engine/model/adjustments.h"

#include <QList>

#include <opencv2/core.hpp>

#include <functional>

namespace lumivare {

class SmartColor {
public:
    SmartColor() = delete;

    // The given adjustments with exposure, contrast, highlights, shadows, temperature, tint and
    // vibrance set to an automatic correction measured on the image; every other field kept.
    static Adjustments autoColor(const cv::Mat &image, const Adjustments &adjustments);

    // Mean L, deviation L, mean a, deviation a, mean b, deviation b of the whole image, on
    // OpenCV's float Lab (L 0..100, a and b signed around 0).
    static QList<double> labStats(const cv::Mat &image);

    // Moves the colours of the image, in place, towards the six statistics (in the order of
    // labStats) by strength 0..1 (1: the image takes the statistics). An empty image stays as
    // it is. Throws std::invalid_argument unless stats holds six values and the image is 8-bit BGR.
    static void match(cv::Mat &image, const QList<double> &stats, double strength);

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
