#pragma once
// The steps of the render pipeline behind EditorEngine. Images are 8-bit BGR; a step that takes
// a cv::Mat by value takes it over and returns the matrix holding the result.

#include "engine/model/adjustments.h"
#include "engine/model/fraction_rect.h"

#include <opencv2/core.hpp>

#include <functional>

namespace lumivare::render_steps {

// Geometry: quarter turns, flips, lens distortion, perspective, straighten, crop.
cv::Mat geometry(cv::Mat image, const Adjustments &adjustments);
// The pixels of the rectangle in an image of the size, edges rounded; always inside the image and
// at least one pixel wide and high.
cv::Rect pixelRect(const FractionRect &rect, cv::Size size);
// The crop rectangle of the frame, else of the ratio, inside an image of the size; the whole
// image for `original` without a frame.
cv::Rect cropRect(cv::Size size, const Adjustments &adjustments);
// The picture scaled about its centre so that a turn by |degrees| leaves no empty corner.
double straightenZoom(cv::Size size, double degrees);

// The tone step runs: a curve, or exposure, contrast, highlights, shadows, temperature or tint.
bool hasTone(const Adjustments &adjustments);
// The tone table: 1 x 256, CV_8UC3, entry i the blue, green and red output of level i.
cv::Mat toneLut(const Adjustments &adjustments);

// Saturation, vibrance and the HSL bands: a new image; the given one stays the caller's.
cv::Mat color(const cv::Mat &image, const Adjustments &adjustments);
// The colour step for any band of rows: its tables are made once, then each band is converted
// on its own (every operation of the step is per pixel). Output may be the input band itself.
class ColorPass {
public:
    explicit ColorPass(const Adjustments &adjustments);
    void apply(const cv::Mat &input, cv::Mat &output) const { convert_(input, output); }

private:
    std::function<void(const cv::Mat &input, cv::Mat &output)> convert_;
};
// The saturation and vibrance curve at x (0..1) as a level 0..255.
int saturationCurve(const Adjustments &adjustments, double x);

// The per-band number a hue table is made of.
using BandValue = std::function<double(const HslAdjust &band)>;
// 1 x 256 CV_8U, indexed by the 8-bit hue (units of 2 degrees).
cv::Mat hueLut(const Adjustments &adjustments, const BandValue &value);
// The band value at a hue in degrees, interpolated between the two nearest band centres.
double hueValue(const Adjustments &adjustments, const BandValue &value, double degrees);

} // namespace lumivare::render_steps
