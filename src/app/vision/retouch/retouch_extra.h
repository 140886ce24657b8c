#pragma once
// Face shape, line regions, stubble, tattoo, grey-hair, sky and lens routines of the portrait
// retouch and the geometry step. Sources are 8-bit BGR, work images float BGR holding 0..255,
// masks single-channel float 0..1. Inputs are never changed; every result is the caller's.

#include "engine/model/adjustments.h"
#include "vision/face.h"
#include "vision/photo_analysis.h"

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace lumivare {

class RetouchExtra {
public:
    RetouchExtra() = delete;

    // Sky styles, the values of Adjustments::skyStyle (any other value: no gradient).
    enum SkyStyle : int { noSky = 0, clearBlue = 1, sunset = 2, dusk = 3, overcast = 4 };

    // Grey or white strands of the hair take the hair's average colour; amount 0..1 (clamped).
    static cv::Mat coverGreyHair(const cv::Mat &work, const cv::Mat &hairMask, double amount);

    // Nose slimming, cheek plumping, smile and double-chin tightening of every face, at the
    // strengths noseSlim, cheekPlump, smile and doubleChin of the adjustments.
    static cv::Mat shapeFaces(const cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments);

    // Soft mask (CV_32F, width x height) of the neck and lip lines at the strengths neckLines
    // and lipLines, or with `stubble` of the beard areas around the mouth; nothing without faces.
    static std::optional<cv::Mat> lineRegions(const std::vector<Face> &faces, const Adjustments &adjustments,
                                              int width, int height, bool stubble);

    // The source with dark specks smaller than about 1.2 % of the face width closed and
    // smoothed, as a float work image: the target of stubble removal.
    static cv::Mat removeSpecks(const cv::Mat &source, double faceWidth);

    // Repaints skin areas that differ strongly from a smoothed copy (ink), outside the faces.
    static cv::Mat removeTattoos(const cv::Mat &source, const PhotoAnalysis &analysis, double amount);

    // Where the sky is: background, high in the frame, blue or bright.
    static cv::Mat skyMask(const cv::Mat &work, const PhotoAnalysis &analysis);
    // Deepens the sky's blue (enhance 0..1) and replaces it by the style's gradient.
    static cv::Mat sky(const cv::Mat &work, const cv::Mat &skyMask, int style, double enhance);
    // base + (target - base) x mask, the mask spread to three channels.
    static cv::Mat blend(const cv::Mat &base, const cv::Mat &target, const cv::Mat &mask);

    // Barrel (amount > 0) or pincushion (amount < 0) correction, amount -1..1; a positive amount
    // enlarges the picture so that no empty corners appear.
    static cv::Mat lensDistortion(const cv::Mat &image, double amount);
};

} // namespace lumivare
