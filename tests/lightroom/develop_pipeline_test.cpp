// Baking a develop preset's colour and tone settings into a look table.
#include "engine/lightroom/colour_math.h"
#include "engine/lightroom/develop_pipeline.h"
#include "engine/lightroom/lightroom_preset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumivare {
namespace {

using lightroom::DevelopPipeline;
using lightroom::Vec3;

// Builds presets from settings and curves and checks what DevelopPipeline makes of them. The
// pipeline turns the settings into gains, an exposure factor, a calibration matrix, a tone table,
// curves and grades; apply sends one colour through them, and bake fills a 33-step table for the
// whole colour cube. The tests go from an empty preset that must change nothing, through the
// single stages, to values that are out of range or not finite. This helper fills a preset
// directly, while the test of the limits also goes through parse.
LightroomPreset presetWith(QMap<QString, QString> settings, QMap<QString, QList<QPointF>> curves = {})
{
    LightroomPreset preset;
    preset.name = "test";
    preset.settings = std::move(settings);
    preset.curves = std::move(curves);
    return preset;
}

void expectNear(const Vec3 &actual, const Vec3 &expected, double tolerance)
{
    // The tolerance is absolute and holds for each channel by itself.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

TEST(DevelopPipelineTest, NoReadableSettingsBakeToIdentity)
{
    // Settings that do not read as numbers count as absent.
    const LightroomPreset preset = presetWith({{"Exposure2012", "bright"}, {"Contrast2012", "inf"}});
    const DevelopPipeline pipeline(preset);
    expectNear(pipeline.whiteBalanceGains(), {1, 1, 1}, 1e-9);
    EXPECT_DOUBLE_EQ(pipeline.exposureFactor(), 1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(pipeline.calibration()[i][j], i == j ? 1 : 0, 1e-12);
    // The table runs from 0 to 1 in steps of 1/1024, so entry 512 is 0.5. The assertion stops at
    // the first wrong entry instead of reporting all that follow.
    for (int i = 0; i < DevelopPipeline::kToneTableSize; ++i)
        ASSERT_NEAR(pipeline.toneTable()[i], i / 1024.0, 1e-12) << i;
    EXPECT_TRUE(pipeline.grading().empty());

    const Lut3d table = preset.bake();
    ASSERT_EQ(table.size(), 33);
    int worst = 0;
    for (int b = 0; b < 33; ++b)
        for (int g = 0; g < 33; ++g)
            for (int r = 0; r < 33; ++r) {
                // Red runs fastest, then green, then blue, with three samples to a point. One step
                // in red moves 3 samples, one in green 99 and one in blue 3267.
                const std::size_t at = 3u * (r + 33u * (g + 33u * b));
                const int grid[3] = {r, g, b};
                for (int c = 0; c < 3; ++c) {
                    // Grid points lie 1/32 apart on a 16-bit scale: point 16 is 0.5 * 65535 =
                    // 32767.5, rounded to 32768.
                    const int expected = int(std::lround(grid[c] / 32.0 * 65535));
                    worst = std::max(worst, std::abs(int(table.samples()[at + c]) - expected));
                }
            }
    EXPECT_LE(worst, 257); // one 8-bit level
}

TEST(DevelopPipelineTest, ColourSpaceMatrices)
{
    // Each row gives one output channel as weights of the three inputs and adds up to 1 within
    // rounding, so white stays white in both directions.
    const lightroom::Mat3 toProPhoto = {
        {{0.5293458, 0.3300728, 0.1405812}, {0.0983744, 0.8734611, 0.0281647}, {0.0168832, 0.1176725, 0.8654443}}};
    const lightroom::Mat3 toSrgb = {{{2.0340763, -0.7273343, -0.3067417},
                                     {-0.2288135, 1.2317302, -0.0029169},
                                     {-0.0085698, -0.1532866, 1.1618565}}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(lightroom::srgbToProPhoto()[i][j], toProPhoto[i][j], 1e-6);
            EXPECT_NEAR(lightroom::proPhotoToSrgb()[i][j], toSrgb[i][j], 1e-6);
        }
}

TEST(DevelopPipelineTest, WhiteBalance)
{
    // "As Shot" keeps the camera's balance whatever the temperature says.
    expectNear(DevelopPipeline(presetWith({{"WhiteBalance", "As Shot"}, {"Temperature", "3200"}, {"Tint", "+30"}}))
                   .whiteBalanceGains(),
               {1, 1, 1}, 1e-9);
    // A lower temperature setting cools the picture; the gains keep the luminance of white.
    const Vec3 cool = DevelopPipeline(presetWith({{"Temperature", "3000"}})).whiteBalanceGains();
    // Less red and more blue is what cooling means for the gains.
    EXPECT_LT(cool[0], 1);
    EXPECT_GT(cool[2], 1);
    EXPECT_NEAR(lightroom::luma(cool), 1, 1e-12);
    // A positive tint is magenta: less green.
    const Vec3 magenta = DevelopPipeline(presetWith({{"IncrementalTint", "+20"}})).whiteBalanceGains();
    // Green is compared with red and not with 1, as the claim is about the balance between the
    // channels and not about brightness.
    EXPECT_LT(magenta[1], magenta[0]);
}

TEST(DevelopPipelineTest, ExposureDoublesLinearLight)
{
    // Both settings are given and Exposure2012 wins: one stop is a factor of 2, where the 3 of the
    // other would give 8.
    const DevelopPipeline pipeline(presetWith({{"Exposure2012", "+1"}, {"Exposure", "3"}}));
    EXPECT_DOUBLE_EQ(pipeline.exposureFactor(), 2);
    const double in = 0.4;
    const Vec3 out = pipeline.apply({in, in, in});
    // apply takes and returns encoded values, so the doubling shows only after both sides are made
    // linear.
    for (double c : out)
        EXPECT_NEAR(lightroom::toLinear(c), 2 * lightroom::toLinear(in), 1e-6);
}

TEST(DevelopPipelineTest, PointCurves)
{
    // A straight curve changes nothing and counts as no curve. Index -1 is the curve for all
    // channels, 0 is red and 1 is green.
    const QList<QPointF> straight = {{0, 0}, {128, 128}, {255, 255}};
    const QList<QPointF> lifted = {{255, 255}, {0, 0}, {128, 140}}; // sorted by x before use
    const DevelopPipeline pipeline(presetWith({}, {{"ToneCurvePV2012", straight}, {"ToneCurvePV2012Red", lifted}}));
    EXPECT_FALSE(pipeline.hasCurve(-1));
    EXPECT_TRUE(pipeline.hasCurve(0));
    EXPECT_FALSE(pipeline.hasCurve(1));
    // The red curve lifts red; a grey without it stays grey.
    EXPECT_GT(pipeline.apply({0.5, 0.5, 0.5})[0], 0.52);
    const Vec3 grey = DevelopPipeline(presetWith({}, {{"ToneCurvePV2012", straight}})).apply({0.5, 0.5, 0.5});
    expectNear(grey, {0.5, 0.5, 0.5}, 1e-6);

    // Two knots give the straight line between them.
    const lightroom::ToneSpline line({0.0, 1.0}, {0.2, 0.8});
    for (double x : {0.0, 0.25, 0.5, 0.9})
        EXPECT_NEAR(line.at(x), 0.2 + 0.6 * x, 1e-12);
    // Through every knot.
    const lightroom::ToneSpline s({0.0, 0.3, 0.7, 1.0}, {0.0, 0.4, 0.6, 1.0});
    EXPECT_NEAR(s.at(0.3), 0.4, 1e-12);
    EXPECT_NEAR(s.at(0.7), 0.6, 1e-12);
}

TEST(DevelopPipelineTest, BandWeights)
{
    const struct {
        double hue;
        int band;
        double weight;
        int other;
        double otherWeight;
    } cases[] = {
        {15, 0, 0.5, 1, 0.5},          // between Red and Orange
        {300, 7, 1, 0, 0},             // exactly Magenta
        {90, 2, 0.5, 3, 0.5},          // Yellow 60 .. Green 120
        {350, 7, 1 / 6.0, 0, 5 / 6.0}, // Magenta 300 .. Red 360
        {0, 0, 1, 1, 0},
    };
    for (const auto &c : cases) {
        // A hue is shared between its two neighbouring bands by distance. At 350, Magenta at 300
        // gets (360 - 350) / 60 = 1/6 and Red gets 5/6, as the circle closes from the last band
        // back to band 0.
        const auto weights = DevelopPipeline::bandWeights(c.hue);
        EXPECT_NEAR(weights[c.band], c.weight, 1e-12) << c.hue;
        EXPECT_NEAR(weights[c.other], c.otherWeight, 1e-12) << c.hue;
        // The weights add up to 1, so a hue between two bands is adjusted neither more nor less
        // than one that lies on a band.
        double sum = 0;
        for (double w : weights)
            sum += w;
        EXPECT_NEAR(sum, 1, 1e-12) << c.hue;
    }
}

TEST(DevelopPipelineTest, GreyConversionStillTakesColourGrading)
{
    const Vec3 orange = {0.8, 0.45, 0.2};
    // Written "True" here and "true" below; both switch the conversion on.
    const Vec3 grey = DevelopPipeline(presetWith({{"ConvertToGrayscale", "True"}})).apply(orange);
    EXPECT_NEAR(grey[0], grey[1], 1e-6);
    EXPECT_NEAR(grey[1], grey[2], 1e-6);
    const Vec3 toned = DevelopPipeline(presetWith({{"ConvertToGrayscale", "true"},
                                                   {"SplitToningHighlightHue", "220"},
                                                   {"SplitToningHighlightSaturation", "60"}}))
                           .apply(orange);
    // Hue 220 is a blue. The source colour has far more red than blue, so more blue than red can
    // only come from toning applied after the conversion to grey.
    EXPECT_GT(toned[2], toned[0] + 0.01);
}

TEST(DevelopPipelineTest, ColourGradingOrSplitToning)
{
    const QMap<QString, QString> split = {{"SplitToningShadowHue", "200"},
                                          {"SplitToningShadowSaturation", "40"},
                                          {"SplitToningHighlightHue", "40"},
                                          {"SplitToningHighlightSaturation", "30"}};
    // The blending value by itself does not count as colour grading, so the split toning still
    // gives its two grades, for shadows and highlights.
    QMap<QString, QString> blendingOnly = split;
    blendingOnly.insert("ColorGradeBlending", "80");
    EXPECT_EQ(DevelopPipeline(presetWith(blendingOnly)).grading().size(), 2u);

    QMap<QString, QString> graded = split;
    // A colour grading hue, even one of 0, makes the preset use colour grading, and the split
    // toning is then ignored. With no saturation or luminance set there is nothing left to apply.
    graded.insert("ColorGradeShadowHue", "0");
    EXPECT_TRUE(DevelopPipeline(presetWith(graded)).grading().empty());

    graded.insert("ColorGradeGlobalLum", "+10");
    const auto grades = DevelopPipeline(presetWith(graded)).grading();
    ASSERT_EQ(grades.size(), 1u);
    // A setting of +10 becomes 0.1. The global grade applies with full weight, checked here at a
    // bright tone.
    EXPECT_DOUBLE_EQ(grades[0].luminance, 0.1);
    EXPECT_DOUBLE_EQ(grades[0].weight(0.9), 1);
}

TEST(DevelopPipelineTest, NonFiniteColoursAreStoredAsZero)
{
    // Two knots at the same x make the spline's slopes non-finite.
    const LightroomPreset preset = presetWith({}, {{"ToneCurvePV2012", {{0, 0}, {128, 255}, {128, 0}, {255, 255}}}});
    const DevelopPipeline pipeline(preset);
    // Makes sure that this curve really yields NaN; without that, the zeros below would prove
    // nothing.
    ASSERT_TRUE(std::isnan(pipeline.apply({0.5, 0.5, 0.5})[0]));
    const Lut3d table = preset.bake();
    // Point 16 of 32 on each axis is 0.5, the same grey as above. The index is 3 * (16 + 33 * (16
    // + 33 * 16)) = 53904.
    const std::size_t mid = 3u * (16 + 33u * (16 + 33u * 16));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(table.samples()[mid + c], 0);
}

TEST(DevelopPipelineTest, OutOfRangeSettingsBakeLikeTheirLimits)
{
    // Each value lies far outside the format's range; it bakes as the range's end would.
    const struct {
        const char *bytes;
        const char *setting;
        const char *limit;
    } cases[] = {
        {R"(<x:xmpmeta crs:Exposure2012="1025"></x:xmpmeta>)", "Exposure2012", "5"},
        {"s = {\n settings = {\n Exposure = 1025,\n },\n}\n", "Exposure", "5"},
        {R"(<x:xmpmeta crs:IncrementalTint="-1e6"></x:xmpmeta>)", "IncrementalTint", "-100"},
        {R"(<x:xmpmeta crs:ColorGradeShadowSat="1e300" crs:ColorGradeShadowHue="-1e300"></x:xmpmeta>)",
         "ColorGradeShadowSat", "100"},
        {R"(<x:xmpmeta crs:HueAdjustmentRed="1e305" crs:Contrast2012="-1e305"></x:xmpmeta>)", "HueAdjustmentRed",
         "100"},
    };
    for (const auto &c : cases) {
        // The path ends in .xmp for each case, yet one of the texts is not XML: the format is told
        // from the content.
        const LightroomPreset preset = LightroomPreset::parse(c.bytes, "/in/extreme.xmp");
        LightroomPreset limited = preset;
        // Puts in place of each setting the number the preset reads from it, so "1025" for
        // Exposure2012 becomes "5".
        for (auto it = limited.settings.begin(); it != limited.settings.end(); ++it)
            *it = QString::number(preset.number(it.key()));
        // Shows that the copy really holds the limit. Otherwise the two tables could agree and
        // both be wrong.
        EXPECT_EQ(limited.settings.value(c.setting), c.limit) << c.bytes;
        EXPECT_EQ(preset.bake().samples(), limited.bake().samples()) << c.bytes;
    }

    // Curve points outside 0..255 are held at its ends.
    const LightroomPreset curved =
        LightroomPreset::parse("<x:xmpmeta><crs:ToneCurvePV2012><rdf:Seq><rdf:li>-1e300, 0</rdf:li>"
                               "<rdf:li>1e300, 1e300</rdf:li></rdf:Seq></crs:ToneCurvePV2012></x:xmpmeta>",
                               "/in/curve.xmp");
    // Both coordinates are held, not only x: (-1e300, 0) becomes (0, 0) and (1e300, 1e300) becomes
    // (255, 255).
    EXPECT_EQ(curved.curves.value("ToneCurvePV2012"), (QList<QPointF>{{0, 0}, {255, 255}}));
}

TEST(DevelopPipelineTest, NonFiniteInputsNeverIndexATable)
{
    const DevelopPipeline pipeline(presetWith({{"Contrast2012", "30"}}));
    const double nan = std::nan("");
    // Turning NaN or infinity into an integer is undefined in C++, so such a value must be caught
    // before it serves as a table index. The result may be NaN or lie within 0 to 1, but nothing
    // else.
    for (const Vec3 &in : {Vec3{nan, 0.5, 0.5}, Vec3{nan, nan, nan}, Vec3{INFINITY, -INFINITY, 0.5}})
        for (double c : pipeline.apply(in))
            EXPECT_TRUE(std::isnan(c) || (c >= 0 && c <= 1));
    // A hue that is not finite is taken as 0, which at full saturation and value is pure red.
    for (const Vec3 &c : {lightroom::fromHsv(nan, 1, 1), lightroom::fromHsv(INFINITY, 1, 1)})
        expectNear(c, {1, 0, 0}, 1e-12);
}

} // namespace
} // namespace lumivare
