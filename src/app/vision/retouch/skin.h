#pragma once
// The routines of the portrait retouch that work on the skin: blemish and tattoo removal, the
// soft regions of wrinkles, eye bags, neck and lip lines and stubble with the speck-free target of
// stubble removal, the skin tone and the skin finishes. Sources are 8-bit BGR, work images float
// BGR holding 0..255, masks single-channel float 0..1, faces fractions of the image. Inputs are
// never changed; every result is a new matrix the caller owns.

#include "engine/model/adjustments.h"
#include "engine/model/retouch_kinds.h"
#include "vision/face.h"
#include "vision/photo_analysis.h"
#include "vision/segment.h"

#include <opencv2/core.hpp>

#include <optional>
#include <set>
#include <vector>

namespace lumivare {

class Skin {
public:
    Skin() = delete;

    // Inpaints small spots darker than their surroundings inside the chosen classes of an 8-bit
    // BGR image; with protectFeatures, the eyes, nose and mouth of every face are left alone.
    static cv::Mat removeBlemishes(const cv::Mat &image, const PhotoAnalysis &analysis, double amount,
                                   const std::set<Segment> &on = {Segment::faceSkin, Segment::bodySkin},
                                   bool protectFeatures = true);

    // Repaints skin areas that differ strongly from a smoothed copy (ink), outside the faces.
    static cv::Mat removeTattoos(const cv::Mat &source, const PhotoAnalysis &analysis, double amount);

    // Soft CV_32FC1 mask (width x height, 0..1) of the forehead, eye-bag, crow's-feet and
    // nasolabial regions, each at the strength of its field (eyeBags, foreheadWrinkle,
    // eyeWrinkle, nasolabial); nothing without faces or when all four are 0 or less.
    static std::optional<cv::Mat> faceRegions(const std::vector<Face> &faces, const Adjustments &adjustments, int width,
                                              int height);

    // Soft mask (CV_32F, width x height) of the neck and lip lines at the strengths neckLines
    // and lipLines, or with `stubble` of the beard areas around the mouth; nothing without faces.
    static std::optional<cv::Mat> lineRegions(const std::vector<Face> &faces, const Adjustments &adjustments, int width,
                                              int height, bool stubble);

    // The source with dark specks smaller than about 1.2 % of the face width closed and
    // smoothed, as a float work image: the target of stubble removal.
    static cv::Mat removeSpecks(const cv::Mat &source, double faceWidth);

    // Pulls the chroma of the skin towards its mean (unify) and lightens it (whiten), both 0..1.
    static cv::Mat skinTone(const cv::Mat &work, const cv::Mat &skinMask, double unify, double whiten);

    // Matte, satin or dewy finish of a work image; amount 0..1 (clamped). Any other kind: a copy.
    static cv::Mat skinFinish(const cv::Mat &work, SkinFinishKind kind, double amount);
};

} // namespace lumivare
