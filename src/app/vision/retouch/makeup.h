#pragma once
// Make-up and finish routines of the portrait retouch: the catchlights of the eyes, a per-pixel
// editor of an elliptical patch, the skin finishes, the lens-like background blur and a Gaussian
// blur for large radii. Images are 8-bit BGR sources or float BGR work images holding 0..255;
// masks are single-channel float 0..1. Every new matrix belongs to the caller.

#include "engine/model/adjustments.h"
#include "vision/face.h"
#include "vision/retouch/rgb.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace lumivare {

class Makeup {
public:
    Makeup() = delete;

    // Skin finish kinds, the values of Adjustments::skinTexture.
    enum SkinFinishKind : int { none = 0, matte = 1, satin = 2, dewy = 3 };

    // Called with a pixel's colour, its offsets from the ellipse centre in radius units and
    // d2 = dx^2 + dy^2 (below 1); answers the new colour or nothing to leave the pixel alone.
    using PixelEdit = std::function<std::optional<Rgb>(const Rgb &colour, double dx, double dy, double d2)>;

    // Draws the catchlights of every face into the 8-bit source, at the strength `catchlight`.
    static void apply(cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments);

    // Edits the pixels of an 8-bit BGR image inside an ellipse, in place; centre and radii in
    // pixels. Patches narrower or lower than two pixels are left alone.
    static void editXY(cv::Mat &image, double cx, double cy, double rx, double ry, const PixelEdit &edit);

    // Matte, satin or dewy finish of a work image; amount 0..1 (clamped). Any other kind: a copy.
    static cv::Mat skinFinish(const cv::Mat &work, int kind, double amount);

    // Lens-like blur of the background of a work image, fed by the background pixels alone;
    // amount 0..1. The caller joins the result through the background mask.
    static cv::Mat bokeh(const cv::Mat &work, const cv::Mat &backgroundMask, double amount);

    // Gaussian blur (sigma at least 0.8) whose kernel never exceeds 61 x 61: larger sigmas run on
    // a shrunken copy.
    static cv::Mat gauss(const cv::Mat &image, double sigma);
};

} // namespace lumivare
