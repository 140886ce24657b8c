/*
 * Supplies the arithmetic for moving a colour between encoded sRGB, linear light, ProPhoto and
 * HSV. Three fixed matrices are the only constants; the conversions between spaces are multiplied
 * or inverted from them on first use and then kept in function-local statics. The functions hold
 * no other state, so their results depend on the arguments alone.
 */
#include "engine/lightroom/colour_math.h"

#include <algorithm>
#include <cmath>

namespace lumivare::lightroom {

namespace {

const Mat3 kSrgbToXyz = {
    {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.072175}, {0.0193339, 0.119192, 0.9503041}}};
const Mat3 kBradfordD65ToD50 = {
    {{1.0478112, 0.0228866, -0.050127}, {0.0295424, 0.9904844, -0.0170491}, {-0.0092345, 0.0150436, 0.7521316}}};
// Each row sums to the matching XYZ value of the D50 white, so RGB (1, 1, 1) gives about (0.964,
// 1, 0.825).
const Mat3 kProPhotoToXyz = {{{0.7976749, 0.1351917, 0.0313534}, {0.2880402, 0.7118741, 8.57e-5}, {0.0, 0.0, 0.82521}}};

} // namespace

Vec3 multiply(const Mat3 &m, const Vec3 &v)
{
    Vec3 out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

// Applying the product to a vector applies b first, then a.
Mat3 multiply(const Mat3 &a, const Mat3 &b)
{
    Mat3 out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return out;
}

Mat3 inverse(const Mat3 &m)
{
    // The cofactors of the first row serve twice: for the determinant and, transposed, as the
    // first column of the inverse.
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    Mat3 out{};
    out[0][0] = c00 / det;
    out[1][0] = c01 / det;
    out[2][0] = c02 / det;
    out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return out;
}

double toLinear(double x)
{
    // Negative values take the straight segment, so pow never gets a negative base here.
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

double toGamma(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
}

const Mat3 &srgbToProPhoto()
{
    // Read from right to left: sRGB to XYZ, D65 to D50, XYZ to ProPhoto. Without the middle step
    // white would pick up a tint.
    static const Mat3 m = multiply(inverse(kProPhotoToXyz), multiply(kBradfordD65ToD50, kSrgbToXyz));
    return m;
}

const Mat3 &proPhotoToSrgb()
{
    static const Mat3 m = inverse(srgbToProPhoto());
    return m;
}

const Mat3 &xyzToSrgb()
{
    static const Mat3 m = inverse(kSrgbToXyz);
    return m;
}

double positiveMod(double x, double m)
{
    // fmod keeps the sign of x, so -30 mod 360 comes out as -30 and is lifted to 330.
    const double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

Hsv toHsv(const Vec3 &rgb)
{
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double c = max - min;
    double h = 0;
    // Below this spread the colour counts as grey and keeps hue 0, which avoids dividing by almost
    // nothing. For (0.2, 0.4, 0.8), c is 0.6, hue 220 and saturation 0.75.
    if (c > 1e-9) {
        if (r == max)
            h = 60 * positiveMod((g - b) / c, 6);
        else if (g == max)
            h = 60 * ((b - r) / c + 2);
        else
            h = 60 * ((r - g) / c + 4);
        if (h < 0)
            h += 360;
    }
    return {h, max > 0 ? c / max : 0, max};
}

Vec3 fromHsv(double hue, double saturation, double value)
{
    // A non-finite hue has no sector: it is taken as red rather than cast to a wild index.
    const double h = std::isfinite(hue) ? positiveMod(hue, 360) : 0.0;
    const double c = saturation * value;
    // x is the middle channel before the offset m is added. Hue 220, saturation 0.75 and value 0.8
    // give c = 0.6, x = 0.2 and m = 0.2, so sector 3 returns (0.2, 0.4, 0.8).
    const double x = c * (1 - std::abs(positiveMod(h / 60, 2) - 1));
    Vec3 out;
    switch (static_cast<int>(std::floor(h / 60))) {
    case 0:
        out = {c, x, 0};
        break;
    case 1:
        out = {x, c, 0};
        break;
    case 2:
        out = {0, c, x};
        break;
    case 3:
        out = {0, x, c};
        break;
    case 4:
        out = {x, 0, c};
        break;
    default:
        out = {c, 0, x};
        break;
    }
    const double m = value - c;
    return {out[0] + m, out[1] + m, out[2] + m};
}

} // namespace lumivare::lightroom
