#pragma once
// The routines of the portrait retouch that edit the eyes and the mouth: red-eye removal, eye
// whites, teeth whitening, eye enlarging, catchlights, the soft eye mask of eye brightening, and
// the elliptical pixel editor they draw with. The colour edits work on the 8-bit BGR source in
// place; enlargeEyes and eyeMask answer new matrices the caller owns.

#include "engine/model/adjustments.h"
#include "vision/face.h"
#include "vision/retouch/rgb.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace lumivare {

class EyesTeeth {
public:
    EyesTeeth() = delete;

    // Called with a pixel's colour, its offsets from the ellipse centre in radius units and
    // d2 = dx^2 + dy^2 (below 1); answers the new colour or nothing to leave the pixel alone.
    using PixelEdit = std::function<std::optional<Rgb>(const Rgb &colour, double dx, double dy, double d2)>;
    // Called with a pixel's colour and a weight 0..1 (full inside d2 < 0.45, falling to 0 at the
    // rim); answers the new colour or nothing to leave the pixel alone.
    using ColourRule = std::function<std::optional<Rgb>(const Rgb &colour, double weight)>;

    // clamp((v - lo) / (hi - lo), 0, 1).
    static double ramp(double v, double lo, double hi);

    // Edits the pixels of an 8-bit BGR image inside the ellipse at (cx, cy) with radii rx, ry
    // (pixels), in place; a returned colour is rounded, clamped and written back. Patches
    // narrower or lower than two pixels are left alone.
    static void editEllipse(cv::Mat &image, double cx, double cy, double rx, double ry, const PixelEdit &edit);
    // The edit that runs the rule at each pixel's rim weight.
    static PixelEdit weighted(const ColourRule &rule);

    static void removeRedEye(cv::Mat &source, const std::vector<Face> &faces, double strength);
    static void whitenEyes(cv::Mat &source, const std::vector<Face> &faces, double strength);
    static void whitenTeeth(cv::Mat &source, const std::vector<Face> &faces, double strength);
    // A new image with the eyes of every face magnified (strength 0..1, clamped).
    static cv::Mat enlargeEyes(const cv::Mat &source, const std::vector<Face> &faces, double strength);

    // Draws the catchlights of every face into the 8-bit source, at the strength `catchlight`.
    static void addCatchlights(cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments);
    // Soft CV_32FC1 mask (width x height, 0..1), 1 at the eyes of every face (all zero without faces).
    static cv::Mat eyeMask(const std::vector<Face> &faces, int width, int height);
};

} // namespace lumivare
