// The colour step in 8-bit HLS: saturation and vibrance, then the HSL bands (saturation,
// luminance, hue), each a 256-entry table indexed by a plane. Every operation is per pixel, so
// the image is converted in bands of rows, in parallel, with the same operations a whole-image
// conversion would use.
#include "engine/render/render_steps.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lumivare::render_steps {

namespace {

constexpr std::array<double, 8> kBandCentres = {0, 30, 60, 120, 180, 225, 270, 315}; // degrees, band order
constexpr int kBandRows = 32;

double bandSaturation(const HslAdjust &band)
{
    return 100 * band.saturation + 100;
}

double bandLuminance(const HslAdjust &band)
{
    return 100 * band.luminance + 128;
}

// The band hue tables: i = 0..179 moves to the hue shifted by the band hue (in degrees),
// wrapped; the levels 180..255 are kept.
cv::Mat hueShiftTable(const Adjustments &adjustments)
{
    cv::Mat table(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i) {
        if (i >= 180) {
            table.at<uchar>(0, i) = static_cast<uchar>(i);
            continue;
        }
        const double shift = hueValue(
            adjustments, [](const HslAdjust &band) { return band.hue; }, 2.0 * i);
        const auto n = static_cast<long long>(std::round(i + shift / 2));
        table.at<uchar>(0, i) = static_cast<uchar>(((n % 180) + 180) % 180);
    }
    return table;
}

struct ColorTables {
    cv::Mat saturation;     // saturation and vibrance, indexed by S
    cv::Mat bandSaturation; // percent, indexed by H
    cv::Mat bandLuminance;  // 100 x luminance + 128, indexed by H
    cv::Mat bandHue;        // new H, indexed by H
};

ColorTables tablesFor(const Adjustments &a)
{
    ColorTables tables;
    if (a.saturation != 0 || a.vibrance != 0) {
        tables.saturation.create(1, 256, CV_8U);
        for (int i = 0; i < 256; ++i)
            tables.saturation.at<uchar>(0, i) = static_cast<uchar>(saturationCurve(a, i / 255.0));
    }
    if (a.hasHsl()) {
        bool luminance = false, hue = false;
        for (HslBand band : kHslBands) {
            luminance = luminance || a.hslFor(band).luminance != 0;
            hue = hue || a.hslFor(band).hue != 0;
        }
        tables.bandSaturation = hueLut(a, bandSaturation);
        if (luminance)
            tables.bandLuminance = hueLut(a, bandLuminance);
        if (hue)
            tables.bandHue = hueShiftTable(a);
    }
    return tables;
}

// The spread 255 - |2L - 255| of an 8-bit lightness plane, at least 1: HLS gives a pixel of
// saturation S the chroma S x spread / 255^2.
cv::Mat spreadOf(const cv::Mat &l)
{
    cv::Mat lf, spread;
    l.convertTo(lf, CV_32F);
    cv::absdiff(lf, cv::Scalar(127.5), spread);
    spread.convertTo(spread, CV_32F, -2, 255);
    cv::max(spread, 1, spread);
    return spread;
}

// L' = L + L x G x C, with G = 0.6 x the band luminance at the pixel's hue and C the pixel's
// chroma as the step holds it: S / 255 times the input's spread min(max + min, 510 - max - min)
// / 255, which is (max - min) / 255 before any saturation edit. HLS S alone is near 255 for any
// slightly tinted white, which would move a white wall as much as a saturated orange. S is then
// lowered wherever the new lightness would give the pixel more chroma than the old one did: with
// S kept, a near-white made darker gains colour.
void shiftLuminance(const cv::Mat &input, const cv::Mat &h, cv::Mat &s, cv::Mat &l, const cv::Mat &table)
{
    std::vector<cv::Mat> bgr;
    cv::split(input, bgr);
    cv::Mat top, bottom, sum, spread;
    cv::max(bgr[0], bgr[1], top);
    cv::max(top, bgr[2], top);
    cv::min(bgr[0], bgr[1], bottom);
    cv::min(bottom, bgr[2], bottom);
    bgr.clear();
    cv::add(top, bottom, sum, cv::noArray(), CV_32F);
    const cv::Mat mirrored = 510 - sum;
    cv::min(sum, mirrored, spread);

    cv::Mat d, g, sf, lf;
    cv::LUT(h, table, d);
    d.convertTo(g, CV_32F, 0.006, -0.768);
    s.convertTo(sf, CV_32F);
    cv::multiply(g, sf, g, 1.0 / (255.0 * 255.0));
    cv::multiply(g, spread, g);
    l.convertTo(lf, CV_32F);
    cv::multiply(lf, g, g);
    cv::add(lf, g, lf);
    const cv::Mat before = spreadOf(l);
    lf.convertTo(l, CV_8U);

    cv::Mat capped;
    cv::multiply(sf, before, capped);
    cv::divide(capped, spreadOf(l), capped);
    cv::min(sf, capped, sf);
    sf.convertTo(s, CV_8U);
}

void colorBand(const cv::Mat &input, cv::Mat &output, const ColorTables &tables)
{
    cv::Mat hls;
    cv::cvtColor(input, hls, cv::COLOR_BGR2HLS);
    std::vector<cv::Mat> planes;
    cv::split(hls, planes);
    hls.release();
    cv::Mat &h = planes[0], &l = planes[1], &s = planes[2];
    if (!tables.saturation.empty())
        cv::LUT(s, tables.saturation, s);
    if (!tables.bandSaturation.empty()) {
        cv::Mat percent;
        cv::LUT(h, tables.bandSaturation, percent);
        cv::multiply(s, percent, s, 0.01);
    }
    if (!tables.bandLuminance.empty())
        shiftLuminance(input, h, s, l, tables.bandLuminance);
    if (!tables.bandHue.empty())
        cv::LUT(h, tables.bandHue, h);
    cv::merge(planes, hls);
    cv::cvtColor(hls, output, cv::COLOR_HLS2BGR);
}

} // namespace

int saturationCurve(const Adjustments &a, double x)
{
    const double xs = x * (1 + a.saturation);
    const double w = a.vibrance > 0 ? 1.5 * (1 - xs) : 1;
    const double y = std::clamp(xs + 0.6 * a.vibrance * xs * (1 - xs) * w, 0.0, 1.0);
    return static_cast<int>(std::round(255 * y));
}

double hueValue(const Adjustments &a, const BandValue &value, double degrees)
{
    std::array<double, 8> values{};
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = value(a.hslFor(kHslBands[k]));
    const double x = degrees - 360 * std::floor(degrees / 360);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::size_t next = (k + 1) % values.size();
        const double lo = kBandCentres[k], hi = next == 0 ? 360 : kBandCentres[next];
        const double xk = x >= lo ? x : x + 360;
        if (lo <= xk && xk < hi) {
            const double t = (xk - lo) / (hi - lo);
            return values[k] * (1 - t) + values[next] * t;
        }
    }
    return value(HslAdjust{});
}

cv::Mat hueLut(const Adjustments &a, const BandValue &value)
{
    cv::Mat table(1, 256, CV_8U);
    const auto neutral = static_cast<uchar>(std::clamp(std::round(value(HslAdjust{})), 0.0, 255.0));
    for (int i = 0; i < 256; ++i)
        table.at<uchar>(0, i) =
            i < 180 ? static_cast<uchar>(std::clamp(std::round(hueValue(a, value, 2.0 * i)), 0.0, 255.0)) : neutral;
    return table;
}

ColorPass::ColorPass(const Adjustments &adjustments)
    : convert_([tables = tablesFor(adjustments)](const cv::Mat &input, cv::Mat &output) {
          colorBand(input, output, tables);
      })
{
}

cv::Mat color(const cv::Mat &image, const Adjustments &adjustments)
{
    const ColorTables tables = tablesFor(adjustments);
    cv::Mat result(image.size(), CV_8UC3);
    const int bands = (image.rows + kBandRows - 1) / kBandRows;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range &range) {
        for (int band = range.start; band < range.end; ++band) {
            const cv::Range rows(band * kBandRows, std::min(image.rows, (band + 1) * kBandRows));
            cv::Mat output = result.rowRange(rows);
            colorBand(image.rowRange(rows), output, tables);
        }
    });
    return result;
}

} // namespace lumivare::render_steps
