#pragma once
// Eye, teeth, skin-tone, hair and background-tone routines of the portrait retouch. The eye and
// teeth edits work on the 8-bit BGR source (in place, except enlargeEyes); the tone routines take
// a float BGR work image holding 0..255 and answer a new one. Every new matrix is the caller's.

#include "vision/face.h"
#include "vision/retouch/rgb.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace lumivare {

class RetouchMore {
public:
    RetouchMore() = delete;

    // Called with a pixel's colour and a weight 0..1 (full inside d2 < 0.45, falling to 0 at the
    // rim); answers the new colour or nothing to leave the pixel alone.
    using ColourRule = std::function<std::optional<Rgb>(const Rgb &colour, double weight)>;

    // clamp((v - lo) / (hi - lo), 0, 1).
    static double ramp(double v, double lo, double hi);

    // Runs the rule over the pixels of an 8-bit BGR image inside an ellipse (pixels), in place.
    static void editEllipse(cv::Mat &image, const ColourRule &rule, double cx, double cy, double rx, double ry);

    static void removeRedEye(cv::Mat &source, const std::vector<Face> &faces, double strength);
    static void whitenEyes(cv::Mat &source, const std::vector<Face> &faces, double strength);
    static void whitenTeeth(cv::Mat &source, const std::vector<Face> &faces, double strength);
    // A new image with the eyes of every face magnified (strength 0..1, clamped).
    static cv::Mat enlargeEyes(const cv::Mat &source, const std::vector<Face> &faces, double strength);

    // Pulls the chroma of the skin towards its mean (unify) and lightens it (whiten), both 0..1.
    static cv::Mat skinTone(const cv::Mat &work, const cv::Mat &skinMask, double unify, double whiten);
    // Hue shift in degrees, saturation change (-1 grey .. +1 double) and gloss 0..1.
    static cv::Mat hair(const cv::Mat &work, double hue, double saturation, double gloss);
    // Removes the large-scale light and colour variations of the background towards its mean.
    static cv::Mat balanceBackground(const cv::Mat &work, const cv::Mat &backgroundMask, double amount);
};

} // namespace lumivare
