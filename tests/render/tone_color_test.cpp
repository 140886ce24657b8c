// The tone table, the tone curve and the colour step with its HSL bands.
#include "engine/render/editor_engine.h"
#include "engine/render/render_steps.h"
#include "render/render_support.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// Renders a clone, so one source image can serve many cases and still be compared with the result.
// No analysis and no options are passed, which leaves only the steps the adjustments ask for.
cv::Mat rendered(const cv::Mat &image, const Adjustments &adjustments)
{
    return EditorEngine::apply(image.clone(), adjustments);
}

TEST(RenderTone, MapsEachLevelThroughTheTable)
{
    struct Case {
        const char *name;
        Adjustments adjustments;
        int level;
        cv::Vec3b expected; // blue, green, red
    };
    // Five points spaced a quarter apart. Level 64 is 64 / 255 = 0.251, just past the second
    // point, so the curve gives slightly over 0.5 and red becomes 128.
    const QList<double> redCurve = {0, 0.5, 0.75, 0.9, 1};
    // Each case reads the ramp at the column equal to its level. Exposure is a power of two: 100 x
    // 2 = 200, and 128 x 2 = 256 clips to 255. Temperature 1 takes 200 to 150 in blue and 250 in
    // red. Contrast -1 halves the distance from the middle: 0 becomes 63.75, rounded to 64, and
    // 255 becomes 191.25, rounded to 191.
    const Case cases[] = {
        {"exposure 1 doubles", {.exposure = 1}, 100, cv::Vec3b::all(200)},
        {"exposure 1 clips", {.exposure = 1}, 128, cv::Vec3b::all(255)},
        {"exposure -1 halves", {.exposure = -1}, 200, cv::Vec3b::all(100)},
        {"temperature 1", {.temperature = 1}, 200, {150, 200, 250}},
        {"tint 1", {.tint = 1}, 200, {200, 160, 200}},
        {"contrast -1 lifts black", {.contrast = -1}, 0, cv::Vec3b::all(64)},
        {"contrast -1 lowers white", {.contrast = -1}, 255, cv::Vec3b::all(191)},
        {"shadows 1", {.shadows = 1}, 64, cv::Vec3b::all(89)},
        {"highlights 1", {.highlights = 1}, 191, cv::Vec3b::all(216)},
        {"red curve alone", {.curveR = redCurve}, 64, {64, 64, 128}},
    };
    const cv::Mat ramp = greyRamp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(render_steps::hasTone(c.adjustments));
        EXPECT_EQ(rendered(ramp, c.adjustments).at<cv::Vec3b>(0, c.level), c.expected);
    }
    // Saturation belongs to the colour step, and a curve of two points counts as no curve, so
    // neither makes the tone step necessary.
    EXPECT_FALSE(render_steps::hasTone({.saturation = 1, .curveRgb = {0, 1}}));
}

TEST(RenderTone, CurvesAreMonotoneAndOtherListsAreIdentity)
{
    const QList<double> identity = {0, 0.25, 0.5, 0.75, 1};
    // Flat for three quarters and then a sharp rise. An ordinary cubic spline through these points
    // would swing below zero before the rise, which the two checks in the loop would catch.
    const QList<double> steep = {0, 0, 0, 0, 1};
    double previous = 0;
    // Samples the whole range in steps of 0.001. Keeping the previous value turns the second check
    // into a test that the curve never falls between neighbouring samples.
    for (int i = 0; i <= 1000; ++i) {
        const double x = i / 1000.0;
        EXPECT_NEAR(EditorEngine::curveAt(identity, x), x, 1e-12);
        const double y = EditorEngine::curveAt(steep, x);
        EXPECT_GE(y, 0);
        EXPECT_GE(y, previous);
        previous = y;
    }
    EXPECT_DOUBLE_EQ(EditorEngine::curveAt(steep, 1), 1);
    EXPECT_DOUBLE_EQ(EditorEngine::curveAt(identity, 1.5), 1); // x clamped with 5 points
    EXPECT_DOUBLE_EQ(EditorEngine::curveAt({0, 1}, 1.5), 1.5); // else untouched
    // An empty list hands the value back as it is, even below zero: the clamping belongs to
    // five-point curves.
    EXPECT_DOUBLE_EQ(EditorEngine::curveAt({}, -0.25), -0.25);
}

TEST(RenderColor, SaturationAndVibranceCurve)
{
    struct Case {
        const char *name;
        Adjustments adjustments;
        double x;
        int expected;
    };
    // The input is a saturation from 0 to 1 and the result an 8-bit level: 60 / 255 doubled is
    // 120. The vibrance peak is 0.4667 x 255 = 119. The amounts taken off for negative vibrance
    // fit 0.6 x s x (1 - s), hence the same 0.1125 at a quarter and at three quarters.
    const Case cases[] = {
        {"saturation 1 doubles", {.saturation = 1}, 60 / 255.0, 120},
        {"saturation 1 clips", {.saturation = 1}, 200 / 255.0, 255},
        {"saturation -1 greys", {.saturation = -1}, 1, 0},
        {"vibrance peak at a third", {.vibrance = 1}, 1 / 3.0, 119},    // 1/3 + 0.9 x 1/3 x 4/9
        {"negative vibrance at a half", {.vibrance = -1}, 0.5, 89},     // 0.5 - 0.15
        {"negative vibrance at a quarter", {.vibrance = -1}, 0.25, 35}, // 0.25 - 0.1125
        {"negative vibrance, mirrored", {.vibrance = -1}, 0.75, 163},   // 0.75 - 0.1125
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render_steps::saturationCurve(c.adjustments, c.x), c.expected);
    }

    const cv::Mat grey = rendered(colourfulImage(16, 12), {.saturation = -1});
    std::vector<cv::Mat> planes;
    cv::split(grey, planes);
    // A largest difference of zero between blue and green, and then between green and red, means
    // that all three channels agree at every pixel.
    EXPECT_EQ(cv::norm(planes[0], planes[1], cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(planes[1], planes[2], cv::NORM_INF), 0);
}

TEST(RenderColor, EveryPixelIsConvertedOnItsOwn)
{
    // The step works in bands of rows; a row rendered alone must come out the same.
    const cv::Mat image = colourfulImage(40, 75);
    // Mixes saturation, vibrance and all three HSL values over two bands, so that a slip at the
    // edge of a band of rows would show in whichever part caused it.
    const Adjustments a = Adjustments{.saturation = 0.3, .vibrance = 0.5}
                              .withHsl(HslBand::orange, {.hue = -10, .saturation = 0.4, .luminance = -0.3})
                              .withHsl(HslBand::blue, {.hue = 12, .luminance = 0.6});
    const cv::Mat whole = rendered(image, a);
    ASSERT_EQ(whole.size(), image.size());
    for (int y = 0; y < image.rows; ++y)
        ASSERT_TRUE(samePixels(whole.row(y), rendered(image.row(y), a))) << "row " << y;
    // Without this check the row comparison would also pass if the edit had no effect.
    EXPECT_FALSE(samePixels(whole, image));
}

TEST(RenderColor, HueInterpolatesBetweenBandCentres)
{
    const Adjustments a = Adjustments{}
                              .withHsl(HslBand::red, {.saturation = 0.9})
                              .withHsl(HslBand::magenta, {.saturation = -0.9})
                              .withHsl(HslBand::blue, {.saturation = 0.3})
                              .withHsl(HslBand::purple, {.saturation = 0.6});
    // Chooses which field of a band is interpolated. The function under test is the same for hue,
    // saturation and luminance.
    const render_steps::BandValue saturation = [](const HslAdjust &band) { return band.saturation; };
    struct Case {
        double degrees, expected;
    };
    // 350 degrees lies 35 of the 45 degrees from magenta at 315 to red at 360, so -0.9 climbs to
    // 0.5 across the wrap-around. 240 degrees is a third of the way from blue to purple: 0.3 + 0.3
    // / 3 = 0.4. At 30 degrees nothing of the red value is left.
    for (const Case &c :
         {Case{0, 0.9}, Case{315, -0.9}, Case{350, -0.9 + 1.8 * 35 / 45}, Case{240, 0.4}, Case{90, 0}, Case{30, 0}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(render_steps::hueValue(a, saturation, c.degrees), c.expected, 1e-12);
    }
    // The table is indexed by OpenCV's 8-bit hue, which is half the angle. The selector shifts the
    // value so that neutral is 100 and negative saturations still fit in a byte: red gives 0.9 x
    // 100 + 100 = 190.
    const cv::Mat table = render_steps::hueLut(a, [](const HslAdjust &band) { return 100 * band.saturation + 100; });
    EXPECT_EQ(table.at<uchar>(0, 0), 190);
    EXPECT_EQ(table.at<uchar>(0, 45), 100); // 90 degrees, between orange and yellow
    for (int i = 180; i < 256; ++i)
        EXPECT_EQ(table.at<uchar>(0, i), 100); // levels 8-bit HLS never produces: neutral
}

// Three pixels: grey, pure red, and a saturated blue.
cv::Mat swatches()
{
    cv::Mat image(1, 3, CV_8UC3);
    image.at<cv::Vec3b>(0, 0) = {128, 128, 128};
    image.at<cv::Vec3b>(0, 1) = {0, 0, 255};
    image.at<cv::Vec3b>(0, 2) = {200, 70, 40};
    return image;
}

// Reads one pixel of the first row as OpenCV's 8-bit HLS: hue in half degrees, then lightness,
// then saturation.
cv::Vec3b hlsAt(const cv::Mat &image, int column)
{
    cv::Mat hls;
    cv::cvtColor(image, hls, cv::COLOR_BGR2HLS);
    return hls.at<cv::Vec3b>(0, column);
}

TEST(RenderColor, BandLuminanceChangesSaturatedPixelsOfItsHueOnly)
{
    const cv::Mat image = swatches();
    // Going to 8-bit HLS and back can round a colour by itself. Pixels the edit must leave alone
    // are therefore compared with this round trip and not with the source.
    cv::Mat roundTrip;
    cv::cvtColor(image, roundTrip, cv::COLOR_BGR2HLS);
    cv::cvtColor(roundTrip, roundTrip, cv::COLOR_HLS2BGR);

    const cv::Mat lighter = rendered(image, Adjustments{}.withHsl(HslBand::blue, {.luminance = 0.5}));
    EXPECT_EQ(lighter.at<cv::Vec3b>(0, 0), roundTrip.at<cv::Vec3b>(0, 0)); // grey keeps its lightness
    EXPECT_EQ(lighter.at<cv::Vec3b>(0, 1), roundTrip.at<cv::Vec3b>(0, 1)); // red is another band
    // For the blue swatch the factor is 1 + 0.3 x 160 / 255 = 1.19, which takes a lightness of
    // about 120 to about 143. The tolerances leave room for 8-bit rounding in both conversions.
    const cv::Vec3b before = hlsAt(roundTrip, 2), after = hlsAt(lighter, 2);
    // L' = L x (1 + 0.6 x 0.5 x C) with the chroma C = (200 - 40) / 255, the saturation
    // untouched by the band-saturation table.
    EXPECT_NEAR(after[1], before[1] * (1 + 0.3 * 160 / 255.0), 2);
    EXPECT_NEAR(after[2], before[2], 3);
}

// The largest change of a channel between the two pixels.
int moved(const cv::Vec3b &a, const cv::Vec3b &b)
{
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(int(a[c]) - int(b[c])));
    return most;
}

// A fully saturated colour as the band luminance moves it: its lightness times 1 + 0.6 x the
// band luminance at its hue, as the 8-bit luminance table gives it.
cv::Vec3b saturatedShifted(const cv::Vec3b &bgr, const Adjustments &adjustments)
{
    // Luminance is stored as 100 x value + 128, so -1 to 1 fills 28 to 228 and a negative value
    // survives in an unsigned byte.
    const cv::Mat table =
        render_steps::hueLut(adjustments, [](const HslAdjust &band) { return 100 * band.luminance + 128; });
    cv::Mat hls(1, 1, CV_8UC3, cv::Scalar(bgr[0], bgr[1], bgr[2]));
    cv::cvtColor(hls, hls, cv::COLOR_BGR2HLS);
    cv::Vec3b &p = hls.at<cv::Vec3b>(0, 0);
    // Undoes that storage and applies the 0.6 in one go, as 128 x 0.006 = 0.768. A stored 28,
    // luminance -1, gives 0.168 - 0.768 = -0.6.
    const double g = table.at<uchar>(0, p[0]) * 0.006 - 0.768;
    // The reference points into the matrix, so this change is what gets converted back. The cast
    // rounds and clips to 0 to 255.
    p[1] = cv::saturate_cast<uchar>(p[1] * (1 + g));
    cv::cvtColor(hls, hls, cv::COLOR_HLS2BGR);
    return hls.at<cv::Vec3b>(0, 0);
}

TEST(RenderColor, BandLuminanceKeepsNearWhitesAndGreysAndMovesSaturatedColours)
{
    // Near-whites are the hard case, because HLS calls them strongly saturated: for 253, 254, 255
    // the saturation is 2 / (510 - 508) = 1, although the channels differ by only 2. Weighted by
    // that chroma, luminance -1 darkens them by about half a percent, not by 60.
    const struct {
        HslBand band;
        double luminance;
        std::vector<cv::Vec3b> nearWhites; // tinted towards the band, BGR
        cv::Vec3b saturated;
    } cases[] = {
        {HslBand::orange, -1, {{253, 254, 255}, {251, 253, 255}, {252, 254, 255}}, {0, 128, 255}},
        {HslBand::orange, -0.25, {{253, 254, 255}, {251, 253, 255}}, {0, 128, 255}},
        {HslBand::blue, -0.3, {{255, 254, 253}, {255, 250, 250}, {255, 253, 251}}, {255, 0, 0}},
    };
    const std::vector<cv::Vec3b> greys = {cv::Vec3b::all(0), cv::Vec3b::all(40), cv::Vec3b::all(128),
                                          cv::Vec3b::all(230), cv::Vec3b::all(255)};
    for (const auto &c : cases) {
        SCOPED_TRACE(hslBandName(c.band).toStdString() + " " + std::to_string(c.luminance));
        // The order matters to the checks below: near-whites first, the greys after them, the
        // saturated colour last.
        std::vector<cv::Vec3b> pixels = c.nearWhites;
        pixels.insert(pixels.end(), greys.begin(), greys.end());
        pixels.push_back(c.saturated);
        // Copies the list into a matrix with one column and reshapes it to a single row of
        // three-channel pixels, so the column is the index in the list.
        const cv::Mat image = cv::Mat(pixels, true).reshape(3, 1);
        const Adjustments edit = Adjustments{}.withHsl(c.band, {.luminance = c.luminance});
        const cv::Mat out = rendered(image, edit);

        for (size_t i = 0; i < c.nearWhites.size(); ++i)
            EXPECT_LE(moved(out.at<cv::Vec3b>(0, int(i)), c.nearWhites[i]), 2) << "near-white " << i;
        // Greys have no chroma, so they must come back exactly, black and white included.
        for (size_t i = 0; i < greys.size(); ++i)
            EXPECT_EQ(out.at<cv::Vec3b>(0, int(c.nearWhites.size() + i)), greys[i]);
        EXPECT_EQ(out.at<cv::Vec3b>(0, out.cols - 1), saturatedShifted(c.saturated, edit));
    }
}

TEST(RenderColor, BandHueTurnsRedTowardsOrange)
{
    // Red sits at hue 0, and a shift of 30 degrees is 15 in the halved 8-bit hue.
    const cv::Mat turned = rendered(swatches(), Adjustments{}.withHsl(HslBand::red, {.hue = 30}));
    EXPECT_NEAR(hlsAt(turned, 1)[0], 15, 1); // 30 degrees
    // A grey has no saturation, so turning its hue must not tint it.
    EXPECT_EQ(turned.at<cv::Vec3b>(0, 0), cv::Vec3b::all(128));
}

} // namespace
} // namespace lumivare
