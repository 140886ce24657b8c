#pragma once
// The face-geometry routines of the portrait retouch: the face-slimming warp, the soft masks of
// the wrinkle and eye-bag regions and of the eyes, and the removal of small dark blemishes.
// Faces are fractions of the image (vision/face.h); every result is a new matrix the caller owns.

#include "engine/model/adjustments.h"
#include "vision/face.h"
#include "vision/photo_analysis.h"
#include "vision/segment.h"

#include <opencv2/core.hpp>

#include <optional>
#include <set>
#include <vector>

namespace lumivare {

class AiRetouch {
public:
    AiRetouch() = delete;

    // The whole portrait retouch in its fixed order (defined with the pipeline in vision/airetouch).
    // The retouched photo: a new 8-bit BGR image of the same size. Takes over the 8-bit BGR
    // image (pass it with std::move) and releases it on every path; with nothing to do the
    // result is an equal copy. The analysis is used as given (the caller narrows it to the
    // chosen faces). Throws std::invalid_argument for any other image type.
    static cv::Mat apply(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis &analysis);

    // base + (target - base) x (mask x amount), the one-channel mask spread to three channels.
    // Float three-channel base and target, float mask; the inputs stay untouched.
    static cv::Mat blend(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask, double amount);

    // A strong blur whose sigma is the fraction of the long side, run on a copy whose long side
    // is at most 640 pixels.
    static cv::Mat fastBlur(const cv::Mat &image, double fraction);

    // Edge-preserving smoothing of the 8-bit source that keeps part of its fine texture
    // (texture 0..1, less of it the stronger the smoothing): a float three-channel image of the
    // source's size. The bilateral filter runs at a long side of at most 1024 pixels; only the
    // fine detail is taken at full size.
    static cv::Mat smoothSurface(const cv::Mat &source, double strength, double texture);

    // The routines the retouch calls:

    // Pulls the cheeks and the jaw line of every face towards the nose; amount 0..1 (clamped).
    // Where two faces' regions overlap the later face's warp stands.
    static cv::Mat slimFaces(const cv::Mat &image, const std::vector<Face> &faces, double amount);

    // Soft CV_32FC1 mask (width x height, 0..1) of the forehead, eye-bag, crow's-feet and
    // nasolabial regions, each at the strength of its field (eyeBags, foreheadWrinkle,
    // eyeWrinkle, nasolabial); nothing without faces or when all four are 0 or less.
    static std::optional<cv::Mat> faceRegions(const std::vector<Face> &faces, const Adjustments &adjustments,
                                              int width, int height);

    // Soft CV_32FC1 mask, 1 at the eyes of every face (all zero without faces).
    static cv::Mat eyeMask(const std::vector<Face> &faces, int width, int height);

    // Inpaints small spots darker than their surroundings inside the chosen classes of an 8-bit
    // BGR image; with protectFeatures, the eyes, nose and mouth of every face are left alone.
    static cv::Mat removeBlemishes(const cv::Mat &image, const PhotoAnalysis &analysis, double amount,
                                   const std::set<Segment> &on = {Segment::faceSkin, Segment::bodySkin},
                                   bool protectFeatures = true);
};

} // namespace lumivare
