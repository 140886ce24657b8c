#pragma once
// The shot quality check: out of focus, camera shake, closed eyes, too bright, too dark. Every
// measure runs on a small grey byte sample of the photo (at most 640 pixels on the long side).

#include "vision/face.h"
#include "vision/quality_issue.h"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumivare {

class PhotoAnalysis;

class ShotQuality {
public:
    // The issues of an 8-bit BGR photo (read, not changed). Without an analysis (no vision
    // models) the whole-image measures apply and closed eyes are never reported.
    static QualityReport check(const cv::Mat &image, const PhotoAnalysis *analysis);

    // The openness of the more open eye of one face in a grey image (the dark band's height as
    // a fraction of the eye distance; 1 for an eye that shows no dark band), or none when the
    // face is too small to judge.
    static std::optional<double> eyeOpenness(const cv::Mat &grey, const Face &face);

    // A no-reference blur measure of grey bytes (row by row) along (1, 0), (0, 1), (1, 1) and
    // (1, -1): near 0 the edges along that direction are crisp, near 1 already blurred.
    static std::array<double, 4> directionalBlur(const std::vector<std::uint8_t> &pixels, int width, int height);
};

} // namespace lumivare
