/*
 * Bakes a preset into gains, matrices, tables and curves once, then maps single colours through
 * them. The constructor reads the preset; apply and its helpers read only the stored results. A
 * colour passes through white balance, exposure, dehaze and calibration in linear light, then
 * through tone, point curves, HSL and grading on encoded ProPhoto values, and finally returns to
 * sRGB. The order matters, because each step works on the range and encoding left by the one
 * before.
 */
#include "engine/lightroom/develop_pipeline.h"

#include "engine/lightroom/lightroom_preset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare::lightroom {

namespace {

constexpr double kMired5500 = 181.8181818181818; // 1,000,000 / 5500
// The names double as the endings of setting names, such as "HueAdjustmentRed", and share their
// index with kBandCentres and the weights from bandWeights. The three must stay in the same order.
const char *const kBandNames[8] = {"Red", "Orange", "Yellow", "Green", "Aqua", "Blue", "Purple", "Magenta"};
constexpr double kBandCentres[8] = {0, 30, 60, 120, 180, 240, 270, 300};

double unitSetting(const LightroomPreset &preset, const QString &name)
{
    return std::clamp(preset.number(name) / 100, -1.0, 1.0);
}

// Unlike unitSetting, this does not clamp, so a setting beyond 100 keeps its full strength.
std::array<double, 8> bandSettings(const LightroomPreset &preset, const QString &prefix)
{
    std::array<double, 8> values{};
    for (int k = 0; k < 8; ++k)
        values[k] = preset.number(prefix + QLatin1String(kBandNames[k])) / 100;
    return values;
}

// Eases from 0 at a to 1 at b with flat ends, passing 0.5 halfway. a must be below b, or the
// division fails or the ramp turns round.
double smooth(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

DevelopPipeline::DevelopPipeline(const LightroomPreset &preset)
{
    wb_ = whiteBalanceGainsOf(preset);
    // Exposure is in stops: +1 doubles the linear light and -1 halves it. Exposure2012 wins
    // whenever it is present, even at 0.
    ev_ = std::pow(2.0, preset.has("Exposure2012") ? preset.number("Exposure2012") : preset.number("Exposure"));
    calibration_ = calibrationMatrix(preset);
    toneTable_ = basicToneTable(preset);
    master_ = curve(preset, "ToneCurvePV2012");
    red_ = curve(preset, "ToneCurvePV2012Red");
    green_ = curve(preset, "ToneCurvePV2012Green");
    blue_ = curve(preset, "ToneCurvePV2012Blue");
    grading_ = colourGrading(preset);

    hueShift_ = bandSettings(preset, "HueAdjustment");
    saturationShift_ = bandSettings(preset, "SaturationAdjustment");
    luminanceShift_ = bandSettings(preset, "LuminanceAdjustment");
    grayMix_ = bandSettings(preset, "GrayMixer");
    grayscale_ = preset.isTrue("ConvertToGrayscale");
    dehaze_ = unitSetting(preset, "Dehaze");
    saturation_ = unitSetting(preset, "Saturation");
    vibrance_ = unitSetting(preset, "Vibrance");
}

bool DevelopPipeline::hasCurve(int channel) const
{
    switch (channel) {
    case -1:
        return master_.has_value();
    case 0:
        return red_.has_value();
    case 1:
        return green_.has_value();
    // Any channel number other than -1, 0 and 1 is answered for blue.
    default:
        return blue_.has_value();
    }
}

Vec3 DevelopPipeline::planckRgb(double temperature)
{
    // The polynomials below are fits to the Planckian locus that hold only in this range, so
    // temperatures outside it give the colour of the nearest end.
    const double t = std::clamp(temperature, 1667.0, 25000.0);
    const double t2 = t * t, t3 = t2 * t;
    const double x = t <= 4000 ? -2.661239e8 / t3 - 234358.9 / t2 + 877.6956 / t + 0.17991
                               : -3.0258469e9 / t3 + 2107037.9 / t2 + 222.6347 / t + 0.24039;
    const double x2 = x * x, x3 = x2 * x;
    double y;
    if (t <= 2222)
        y = -1.1063814 * x3 - 1.3481102 * x2 + 2.18555832 * x - 0.20219683;
    else if (t <= 4000)
        y = -0.9549476 * x3 - 1.37418593 * x2 + 2.09137015 * x - 0.16748867;
    else
        y = 3.081758 * x3 - 5.8733867 * x2 + 3.75112997 * x - 0.37001483;
    // Turns the chromaticity (x, y) into XYZ with Y = 1, so temperatures differ in colour and not
    // in luminance.
    Vec3 rgb = multiply(xyzToSrgb(), Vec3{x / y, 1, (1 - x - y) / y});
    for (double &c : rgb)
        c = std::max(c, 0.0001);
    return rgb;
}

Vec3 DevelopPipeline::whiteBalanceGainsOf(const LightroomPreset &preset)
{
    double mired = kMired5500;
    double tint = 0;
    // Incremental settings take precedence over an absolute temperature. An incremental
    // temperature of +10 gives about 172.8 mired, or 5786 K; the bluer target lowers the blue gain
    // and so warms the picture.
    if (preset.has("IncrementalTemperature") || preset.has("IncrementalTint")) {
        mired = kMired5500 - 0.9 * preset.number("IncrementalTemperature");
        tint = preset.number("IncrementalTint");
    } else if (preset.has("Temperature")) {
        const QString balance =
            preset.has("WhiteBalance") ? preset.settings.value("WhiteBalance") : QStringLiteral("Custom");
        // "As Shot" leaves the neutral 5500 K and zero tint in place. A temperature without a
        // WhiteBalance entry counts as custom and is applied.
        if (balance != QLatin1String("As Shot")) {
            const double kelvin = std::clamp(preset.number("Temperature", 5500), 2000.0, 50000.0);
            mired = 1e6 / kelvin;
            tint = preset.number("Tint") / 1.5;
        }
    }
    const Vec3 ref = planckRgb(5500);
    const Vec3 target = planckRgb(1e6 / std::clamp(mired, 20.0, 600.0));
    // Dividing the reference by the target cancels the target's cast. A positive tint lowers green
    // towards magenta: 100 multiplies it by 2^-0.4, about 0.76.
    Vec3 gains = {ref[0] / target[0], ref[1] / target[1] * std::pow(2.0, -tint / 100 * 0.4), ref[2] / target[2]};
    // Scaling the gains to a luma of 1 keeps the linear luminance of white, so white balance does
    // not act as exposure.
    const double norm = luma(gains);
    for (double &g : gains)
        g /= norm;
    return gains;
}

Mat3 DevelopPipeline::calibrationMatrix(const LightroomPreset &preset)
{
    static const char *const kPrimaries[3] = {"Red", "Green", "Blue"};
    Mat3 m{};
    for (int p = 0; p < 3; ++p) {
        const QString primary = QLatin1String(kPrimaries[p]);
        const double h = preset.number(primary + "Hue") / 100;
        const double s = preset.number(primary + "Saturation");
        Vec3 c{};
        // Column p is where primary p ends up. A positive hue mixes in the next primary and a
        // negative one the previous, wrapping round: red +100 becomes (1, 0.3, 0).
        c[p] = 1;
        if (h > 0)
            c[(p + 1) % 3] += 0.3 * h;
        else if (h < 0)
            c[(p + 2) % 3] += 0.3 * -h;
        const double mean = (c[0] + c[1] + c[2]) / 3;
        // Saturation stretches the column about its mean, by 1.5 at +100 and 0.5 at -100.
        for (int i = 0; i < 3; ++i)
            m[i][p] = (c[i] - mean) * (s / 100 * 0.5 + 1) + mean;
    }
    // Rows that sum to 1 map equal channels to themselves, so calibration leaves greys neutral.
    // With all settings at 0 the matrix is the identity.
    for (Vec3 &row : m) {
        const double sum = row[0] + row[1] + row[2];
        for (double &v : row)
            v /= sum;
    }
    return m;
}

std::vector<double> DevelopPipeline::basicToneTable(const LightroomPreset &preset)
{
    const double ct = unitSetting(preset, "Contrast2012");
    const double hi = unitSetting(preset, "Highlights2012");
    const double sh = unitSetting(preset, "Shadows2012");
    const double wh = unitSetting(preset, "Whites2012");
    const double bl = unitSetting(preset, "Blacks2012");
    const double zone[4] = {unitSetting(preset, "ParametricShadows"), unitSetting(preset, "ParametricDarks"),
                            unitSetting(preset, "ParametricLights"), unitSetting(preset, "ParametricHighlights")};
    const double s1 = preset.number("ParametricShadowSplit", 25) / 100;
    const double s2 = preset.number("ParametricMidtoneSplit", 50) / 100;
    const double s3 = preset.number("ParametricHighlightSplit", 75) / 100;
    // The minimum width keeps the division by width[k] valid when two splits coincide or are out
    // of order.
    const double width[4] = {std::max(s1, 0.05), std::max(s2 - s1, 0.05), std::max(s3 - s2, 0.05),
                             std::max(1 - s3, 0.05)};
    const double centre[4] = {s1 / 2, (s1 + s2) / 2, (s2 + s3) / 2, (s3 + 1) / 2};

    std::vector<double> table(kToneTableSize);
    // Each slider works on the result of the one before, so the order of the steps affects the
    // table. The slider terms vanish at 0 and 1, which keeps black and white in place.
    for (int i = 0; i < kToneTableSize; ++i) {
        double e = i / 1024.0;
        if (ct != 0)
            e += (e * e * (3 - 2 * e) - e) * ct * (ct > 0 ? 1 : 0.8);
        if (hi != 0)
            e += hi * (hi > 0 ? 0.9 : 1.2) * e * e * e * (1 - e);
        if (sh != 0)
            e += sh * (sh > 0 ? 1.2 : 0.9) * e * std::pow(1 - e, 3);
        if (wh != 0)
            e += wh * 0.6 * std::pow(e, 6) * (1 - e) * 3;
        if (bl != 0)
            e += bl * 0.6 * e * std::pow(1 - e, 6);
        e = std::clamp(e, 0.0, 1.0);
        double shift = 0;
        for (int k = 0; k < 4; ++k) {
            const double v = (e - centre[k]) / width[k];
            if (std::abs(v) >= 1)
                continue;
            // A raised cosine weighs the zone: 1 at its centre, 0 one width away. The last factor
            // fades the shift within 0.04 of either end, so the parametric zones do not move black
            // or white.
            shift += zone[k] * (0.5 + 0.5 * std::cos(std::numbers::pi * v)) * std::min(1.0, std::min(e, 1 - e) / 0.04);
        }
        e += 0.15 * shift;
        table[i] = std::clamp(e, 0.0, 1.0);
    }
    // Strong opposing settings can make the table dip. The running maximum keeps it
    // non-decreasing, so a brighter input never comes out darker.
    for (int i = 1; i < kToneTableSize; ++i)
        table[i] = std::max(table[i], table[i - 1]);
    return table;
}

std::optional<ToneSpline> DevelopPipeline::curve(const LightroomPreset &preset, const QString &name)
{
    const auto it = preset.curves.constFind(name);
    if (it == preset.curves.cend())
        return std::nullopt;
    // Sorting works on a separate list because the preset is const. Points with equal x keep their
    // given order.
    QList<QPointF> points = *it;
    std::stable_sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    // A curve within half a level of the diagonal at every point counts as absent. An empty list
    // passes this test too, so no spline is built without points.
    if (std::all_of(points.cbegin(), points.cend(), [](const QPointF &p) { return std::abs(p.x() - p.y()) < 0.5; }))
        return std::nullopt;
    QList<double> xs, ys;
    for (const QPointF &p : points) {
        xs.append(p.x() / 255);
        ys.append(p.y() / 255);
    }
    return ToneSpline(xs, ys);
}

std::vector<ColourGrade> DevelopPipeline::colourGrading(const LightroomPreset &preset)
{
    const double blend = preset.number("ColorGradeBlending", 50) / 100;
    const auto names = preset.settings.keys();
    // Any ColorGrade setting other than the blending selects colour grading, and split toning is
    // then ignored. Blending alone does not, since it also shapes the split toning weights.
    const bool graded = std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
        return name.startsWith(QLatin1String("ColorGrade")) && name != QLatin1String("ColorGradeBlending");
    });
    const double balance = graded ? preset.number("ColorGradeBalance") : preset.number("SplitToningBalance");
    // A positive balance lowers the crossover, so highlights cover more tones: +100 moves it from
    // 0.5 to 0.2.
    const double centre = std::clamp(0.5 - balance / 100 * 0.3, 0.15, 0.85);
    const double half = 0.35 * blend + 0.12;

    // The weights capture by value because they are stored in the grades and called long after
    // this function returns. Shadow and highlight weights add up to 1 at any luminance.
    const auto shadows = [=](double l) { return 1 - smooth(centre - half, centre + half, l); };
    const auto highlights = [=](double l) { return smooth(centre - half, centre + half, l); };
    const auto midtones = [=](double l) {
        const double d = (l - centre) / (0.2 * blend + 0.18);
        return std::exp(-d * d);
    };
    const auto global = [](double) { return 1.0; };

    std::vector<ColourGrade> grades;
    if (graded) {
        const std::pair<const char *, std::function<double(double)>> zones[] = {
            {"Shadow", shadows}, {"Midtone", midtones}, {"Highlight", highlights}, {"Global", global}};
        for (const auto &[zone, weight] : zones) {
            const QString prefix = QStringLiteral("ColorGrade") + QLatin1String(zone);
            const double sat = preset.number(prefix + "Sat") / 100;
            const double lum = preset.number(prefix + "Lum") / 100;
            // Hue acts only through saturation, so a zone with just a hue set changes nothing and
            // is left out.
            if (sat == 0 && lum == 0)
                continue;
            grades.push_back({preset.number(prefix + "Hue"), sat, lum, weight});
        }
    } else {
        const double shadowSat = preset.number("SplitToningShadowSaturation") / 100;
        if (shadowSat != 0)
            grades.push_back({preset.number("SplitToningShadowHue"), shadowSat, 0, shadows});
        const double highlightSat = preset.number("SplitToningHighlightSaturation") / 100;
        if (highlightSat != 0)
            grades.push_back({preset.number("SplitToningHighlightHue"), highlightSat, 0, highlights});
    }
    return grades;
}

double DevelopPipeline::lookup(double x) const
{
    // NaN compares false both ways, so it is taken as 0 before it can become an index.
    const double p = (x > 0 ? std::min(x, 1.0) : 0.0) * 1024;
    // An input of 1 gives p = 1024; holding k at 1023 makes f = 1 and reads the last entry without
    // passing the end of the table.
    const int k = std::min(static_cast<int>(std::floor(p)), 1023);
    const double f = p - k;
    return toneTable_[k] * (1 - f) + toneTable_[k + 1] * f;
}

// Only the largest and smallest channels go through the table. The middle one keeps its relative
// place between them, which preserves the hue: with (0.8, 0.5, 0.2) it stays halfway.
Vec3 DevelopPipeline::rgbTone(const Vec3 &rgb) const
{
    std::array<int, 3> order = {0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&rgb](int a, int b) { return rgb[a] > rgb[b]; });
    const double hi = rgb[order[0]], mid = rgb[order[1]], lo = rgb[order[2]];
    const double hiOut = lookup(hi), loOut = lookup(lo);
    Vec3 out{};
    out[order[0]] = hiOut;
    out[order[2]] = loOut;
    // Equal channels would divide zero by zero, so greys take the looked-up value directly.
    out[order[1]] = hi == lo ? hiOut : loOut + (hiOut - loOut) * (mid - lo) / (hi - lo);
    return out;
}

// Splits a hue linearly between the two nearest band centres, so the weights sum to 1: 45 gives
// Orange 0.5 and Yellow 0.5. Magenta's neighbour is Red at 360, so 350 gives them about 0.17 and
// 0.83.
std::array<double, 8> DevelopPipeline::bandWeights(double hue)
{
    std::array<double, 8> weights{};
    for (int k = 0; k < 8; ++k) {
        const double lo = kBandCentres[k];
        double hi = kBandCentres[(k + 1) % 8];
        if (hi <= lo)
            hi += 360;
        const double x = hue < lo ? hue + 360 : hue;
        if (lo <= x && x < hi) {
            const double f = (x - lo) / (hi - lo);
            weights[k] = 1 - f;
            weights[(k + 1) % 8] += f;
            return weights;
        }
    }
    // Reached when no band holds the hue, such as NaN or exactly 360; it then counts as red.
    weights[0] = 1;
    return weights;
}

double DevelopPipeline::band(const std::array<double, 8> &weights, const std::array<double, 8> &settings)
{
    double sum = 0;
    for (int k = 0; k < 8; ++k)
        if (weights[k] != 0)
            sum += weights[k] * settings[k];
    return sum;
}

Vec3 DevelopPipeline::hsl(const Vec3 &rgb) const
{
    const Hsv hsv = toHsv(rgb);
    const std::array<double, 8> weights = bandWeights(hsv.hue);

    if (grayscale_) {
        // The mix is scaled by saturation, so neutral greys keep their luma whatever the band
        // settings. Hue, saturation and luminance settings have no effect on this path.
        const double y = std::clamp(luma(rgb) * (band(weights, grayMix_) * hsv.saturation * 0.6 + 1), 0.0, 1.0);
        return {y, y, y};
    }

    const double dh = band(weights, hueShift_);
    // A band setting of 100 turns the hue by 30 degrees.
    const double hue = dh == 0 ? hsv.hue : positiveMod(hsv.hue + 30 * dh + 360, 360);

    double ds = band(weights, saturationShift_);
    if (ds > 0)
        ds *= 0.8;
    double s = hsv.saturation * (ds + 1) * (saturation_ + 1);
    if (vibrance_ != 0) {
        const double k = hue > 10 && hue < 50 ? 0.5 : 1;
        // Positive vibrance fades out as saturation nears 1: at full strength 0.2 gains 0.112 but
        // 0.9 only 0.063. Hues between 10 and 50 degrees get half the effect.
        s += k * vibrance_ * (vibrance_ > 0 ? 0.7 * s * (1 - s) : 0.8 * s);
    }
    if (dehaze_ != 0)
        s *= 0.2 * dehaze_ + 1;
    s = std::clamp(s, 0.0, 1.0);

    const double dl = band(weights, luminanceShift_);
    // Scaling by saturation again spares greys; a fully saturated colour at +100 is multiplied by
    // 1.45 and then limited to 1.
    const double v = std::clamp(dl == 0 ? hsv.value : hsv.value * (0.45 * dl * s + 1), 0.0, 1.0);
    return fromHsv(hue, s, v);
}

Vec3 DevelopPipeline::grade(const Vec3 &rgb) const
{
    if (grading_.empty())
        return rgb;
    // Luminance is measured once, before any tint is added, so one grade cannot change the weight
    // of the next.
    const double l = luma(rgb);
    Vec3 out = rgb;
    for (const ColourGrade &g : grading_) {
        const double w = g.weight(l);
        if (w <= 0)
            continue;
        const Vec3 tint = fromHsv(positiveMod(g.hue, 360), 1, 1);
        const double lt = luma(tint);
        // Subtracting the tint's own luma makes the colour shift neutral in luma; brightness moves
        // only through g.luminance. The sum may leave 0..1 and is clamped by apply.
        for (int c = 0; c < 3; ++c)
            out[c] += (tint[c] - lt) * g.saturation * 0.35 * w + g.luminance * 0.15 * w;
    }
    return out;
}

Vec3 DevelopPipeline::apply(const Vec3 &input) const
{
    Vec3 rgb;
    for (int c = 0; c < 3; ++c)
        rgb[c] = toLinear(input[c]) * wb_[c] * ev_;
    if (dehaze_ != 0) {
        const double o = 0.04 * dehaze_;
        // Full dehaze maps 0.04 to 0 and keeps 1 at 1. A negative setting makes o negative and
        // lifts black instead.
        for (double &c : rgb)
            c = (c - o) / (1 - o);
    }
    rgb = multiply(calibration_, multiply(srgbToProPhoto(), rgb));
    // Tone table, curves and HSL expect encoded values in 0..1, so ProPhoto is encoded here with
    // the sRGB curve. The decoding after grading must use the same curve.
    for (double &c : rgb)
        c = toGamma(std::clamp(c, 0.0, 1.0));
    rgb = rgbTone(rgb);
    // The master curve runs before the channel curves, which therefore see its output.
    if (master_)
        for (double &c : rgb)
            c = master_->at(c);
    if (red_)
        rgb[0] = red_->at(rgb[0]);
    if (green_)
        rgb[1] = green_->at(rgb[1]);
    if (blue_)
        rgb[2] = blue_->at(rgb[2]);
    rgb = grade(hsl(rgb));
    for (double &c : rgb)
        c = toLinear(std::clamp(c, 0.0, 1.0));
    rgb = multiply(proPhotoToSrgb(), rgb);
    // ProPhoto holds colours that sRGB cannot; toGamma clips what falls outside 0..1.
    for (double &c : rgb)
        c = toGamma(c);
    return rgb;
}

} // namespace lumivare::lightroom
