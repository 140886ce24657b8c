#pragma once
// Plain double-precision colour arithmetic for baking develop settings: 3 x 3 matrices, the sRGB
// transfer curve, the fixed colour-space matrices and HSV.

#include <array>

namespace lumivare::lightroom {

using Vec3 = std::array<double, 3>;
// Row-major: m[row][column].
using Mat3 = std::array<Vec3, 3>;

Vec3 multiply(const Mat3 &m, const Vec3 &v);
Mat3 multiply(const Mat3 &a, const Mat3 &b);
// By cofactors over the determinant; a singular matrix gives non-finite entries.
Mat3 inverse(const Mat3 &m);

// The sRGB curve: encoded to linear, and linear (clamped to 0..1 first) to encoded.
double toLinear(double x);
double toGamma(double x);

// Linear sRGB (D65) to linear ProPhoto (D50) through Bradford adaptation, its inverse, and
// CIE XYZ (D65) to linear sRGB. Computed once.
const Mat3 &srgbToProPhoto();
const Mat3 &proPhotoToSrgb();
const Mat3 &xyzToSrgb();

// x mod m with a result in [0, m).
double positiveMod(double x, double m);

struct Hsv {
    double hue = 0; // degrees, 0..360
    double saturation = 0;
    double value = 0;
};

// Red wins ties for the maximum, then green.
Hsv toHsv(const Vec3 &rgb);
Vec3 fromHsv(double hue, double saturation, double value);

// The Rec. 709 luminance weights; the grey and grading steps apply them to encoded values too.
inline double luma(const Vec3 &rgb)
{
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

} // namespace lumivare::lightroom
