#pragma once
// The routines of the portrait retouch that change the shape of the faces: the slimming warp and
// the reshaping of nose, cheeks, smile and chin. Sources are 8-bit BGR, faces fractions of the
// image (vision/face.h); the source stays untouched and every result is a new matrix the
// caller owns.

#include "engine/model/adjustments.h"
#include "vision/face.h"

#include <opencv2/core.hpp>

#include <vector>

namespace lumivare {

class FaceShape {
public:
    FaceShape() = delete;

    // Pulls the cheeks and the jaw line of every face towards the nose; amount 0..1 (clamped).
    // Where two faces' regions overlap the later face's warp stands.
    static cv::Mat slimFaces(const cv::Mat &image, const std::vector<Face> &faces, double amount);

    // Nose slimming, cheek plumping, smile and double-chin tightening of every face, at the
    // strengths noseSlim, cheekPlump, smile and doubleChin of the adjustments.
    static cv::Mat shapeFaces(const cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments);
};

} // namespace lumivare
