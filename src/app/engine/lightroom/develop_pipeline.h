#pragma once
// The colour function of a Lightroom develop preset's global settings: white balance, exposure,
// dehaze, calibration, basic and parametric tone, point curves, HSL, grey mix and colour grading,
// evaluated on plain doubles. Everything local or spatial stays out.

#include "engine/lightroom/colour_math.h"
#include "engine/lightroom/tone_spline.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace lumivare {

struct LightroomPreset;

namespace lightroom {

// One tint of colour grading or split toning, weighted by luminance.
struct ColourGrade {
    double hue = 0;        // degrees
    double saturation = 0; // fraction
    double luminance = 0;  // fraction
    std::function<double(double)> weight;
};

class DevelopPipeline {
public:
    static constexpr int kToneTableSize = 1025;

    // Computes everything that does not depend on the colour, once.
    explicit DevelopPipeline(const LightroomPreset &preset);

    // An sRGB-encoded colour (0..1 each) to the preset's colour, sRGB-encoded, each in 0..1.
    Vec3 apply(const Vec3 &rgb) const;

    const Vec3 &whiteBalanceGains() const { return wb_; }
    double exposureFactor() const { return ev_; }
    const Mat3 &calibration() const { return calibration_; }
    const std::vector<double> &toneTable() const { return toneTable_; }
    const std::vector<ColourGrade> &grading() const { return grading_; }
    bool hasCurve(int channel) const; // -1 master, 0 red, 1 green, 2 blue

    // The weights of the eight HSL bands (Red, Orange, ... Magenta) for a hue in degrees.
    static std::array<double, 8> bandWeights(double hue);
    // The sRGB colour of a blackbody at the temperature (Kelvin), on the Planckian locus.
    static Vec3 planckRgb(double temperature);

private:
    static Vec3 whiteBalanceGainsOf(const LightroomPreset &preset);
    static Mat3 calibrationMatrix(const LightroomPreset &preset);
    static std::vector<double> basicToneTable(const LightroomPreset &preset);
    static std::optional<ToneSpline> curve(const LightroomPreset &preset, const QString &name);
    static std::vector<ColourGrade> colourGrading(const LightroomPreset &preset);

    double lookup(double x) const;
    Vec3 rgbTone(const Vec3 &rgb) const;
    Vec3 hsl(const Vec3 &rgb) const;
    Vec3 grade(const Vec3 &rgb) const;
    static double band(const std::array<double, 8> &weights, const std::array<double, 8> &settings);

    Vec3 wb_{};
    double ev_ = 1;
    Mat3 calibration_{};
    std::vector<double> toneTable_;
    std::optional<ToneSpline> master_, red_, green_, blue_;
    std::vector<ColourGrade> grading_;

    // HSL settings per band, each / 100, in band order.
    std::array<double, 8> hueShift_{}, saturationShift_{}, luminanceShift_{}, grayMix_{};
    bool grayscale_ = false;
    double dehaze_ = 0;
    double saturation_ = 0;
    double vibrance_ = 0;
};

} // namespace lightroom
} // namespace lumivare
