/*
 * Checks the records derived from an Adjustments value and the questions it answers about itself.
 * copyWith(), scaled(), geometryOnly() and withHsl() give a new record and are compared with one
 * built by hand or field by field; hasAi(), isIdentity() and similar tests run through a table of
 * named cases. Some records also go to JSON and back and through editedKey(), since equality,
 * identity and key must still agree after a reload.
 */
#include "adjustments_support.h"
#include "support/case_name.h"

#include "engine/model/edited_key.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace lumivare;

namespace {

const QList<double> kFrame = {0.1, 0.1, 0.8, 0.8};
const QList<double> kOtherFrame = {0.2, 0.2, 0.5, 0.5};

} // namespace

TEST(AdjustmentsCopy, ANewCropRatioDiscardsTheFreeRectangleUnlessOneIsGiven)
{
    const Adjustments framed{.crop = CropRatio::r4x5, .frame = kFrame};

    const Adjustments square = framed.copyWith({.crop = CropRatio::r1x1});
    EXPECT_EQ(square.crop, CropRatio::r1x1);
    EXPECT_TRUE(square.frame.isEmpty());

    // Giving the ratio is what clears the rectangle, not changing it: r4x5 on a record that
    // already has r4x5 drops the frame as well.
    EXPECT_TRUE(framed.copyWith({.crop = CropRatio::r4x5}).frame.isEmpty());
    EXPECT_TRUE(framed.copyWith({.crop = CropRatio::original}).frame.isEmpty());

    const Adjustments both = framed.copyWith({.crop = CropRatio::r1x1, .frame = kOtherFrame});
    EXPECT_EQ(both.crop, CropRatio::r1x1);
    EXPECT_EQ(both.frame, kOtherFrame);

    // It does not work the other way round: a new frame alone leaves the ratio as it was.
    const Adjustments frameOnly = framed.copyWith({.frame = kOtherFrame});
    EXPECT_EQ(frameOnly.crop, CropRatio::r4x5);
    EXPECT_EQ(frameOnly.frame, kOtherFrame);

    // Fields not given keep their values; an empty list given clears one.
    const Adjustments edited = Adjustments{.exposure = 0.4, .faceTargets = {0.5, 0.5}, .lut = "/l.cube"}.copyWith(
        {.contrast = 0.2, .faceTargets = QList<double>{}, .lut = QString()});
    EXPECT_EQ(edited.exposure, 0.4);
    EXPECT_EQ(edited.contrast, 0.2);
    EXPECT_TRUE(edited.faceTargets.isEmpty());
    EXPECT_TRUE(edited.lut.isEmpty());
}

TEST(AdjustmentsCopy, EachGivenFieldChangesThatFieldAlone)
{
    const struct {
        const char *name;
        AdjustmentsChanges changes;
        // The same edit made directly on the record. Comparing whole records then shows both that
        // the field changed and that no other one did.
        std::function<void(Adjustments &)> change;
    } cases[] = {
        {"first real", {.exposure = -2}, [](Adjustments &a) { a.exposure = -2; }},
        {"real", {.tattoo = 0.9}, [](Adjustments &a) { a.tattoo = 0.9; }},
        {"last real", {.clarity = 0.3}, [](Adjustments &a) { a.clarity = 0.3; }},
        {"integer", {.skyStyle = SkyStyle::clearBlue}, [](Adjustments &a) { a.skyStyle = SkyStyle::clearBlue; }},
        {"truth", {.flipVertical = false}, [](Adjustments &a) { a.flipVertical = false; }},
        {"list", {.curveG = QList<double>{}}, [](Adjustments &a) { a.curveG = {}; }},
        {"band map",
         {.hsl = HslMap{{HslBand::aqua, {1, 0, 0}}}},
         [](Adjustments &a) {
             // A given band map replaces the old one whole, so the red and blue bands of
             // everyFieldChanged() are gone and are not merged with aqua.
             a.hsl = {{HslBand::aqua, {1, 0, 0}}};
         }},
        {"ratio with frame",
         {.crop = CropRatio::r5x7, .frame = kOtherFrame},
         [](Adjustments &a) { a.crop = CropRatio::r5x7, a.frame = kOtherFrame; }},
        {"text", {.lut = QString("/other.qxlut")}, [](Adjustments &a) { a.lut = "/other.qxlut"; }},
    };
    for (const auto &c : cases) {
        // Starting from a record with no defaults left means that a field copyWith() forgot to
        // carry over would fall back to its default and fail the comparison.
        Adjustments expected = everyFieldChanged();
        c.change(expected);
        EXPECT_EQ(everyFieldChanged().copyWith(c.changes), expected) << c.name;
    }
    EXPECT_EQ(everyFieldChanged().copyWith({}), everyFieldChanged());
}

TEST(AdjustmentsCopy, TheMakeUpColoursSurviveEveryDerivation)
{
    // Both numbers differ from the default colours: 4278190335 is 0xFF0000FF and 4278255360 is
    // 0xFF00FF00. A derivation that rebuilt the record without them would show the defaults.
    const Adjustments stored = readAdjustments(R"({"lipstickColor":4278190335,"eyeshadowColor":4278255360})");
    for (const Adjustments &derived : {stored.copyWith({.exposure = 1, .crop = CropRatio::r2x3, .lipstick = 0.5}),
                                       stored.scaled(0.3), stored.withHsl(HslBand::red, {5, 0, 0})}) {
        EXPECT_EQ(derived.lipstickColor, 4278190335);
        EXPECT_EQ(derived.eyeshadowColor, 4278255360);
    }
    // geometryOnly() is the exception: colours are not geometry, so they return to their defaults.
    EXPECT_EQ(stored.geometryOnly().lipstickColor, 0xFFC2185B);
    EXPECT_EQ(stored.geometryOnly().eyeshadowColor, 0xFF8D6E63);
    // A changed colour is enough to make the record no identity, even with lipstick and eyeshadow
    // at strength 0.
    EXPECT_FALSE(stored.isIdentity());
}

TEST(AdjustmentsScaled, MultipliesStrengthsAndKeepsEverythingElse)
{
    const Adjustments look{
        .exposure = 0.6,
        .hsl = {{HslBand::orange, {0, -0.2, 0}}, {HslBand::red, {}}},
        .crop = CropRatio::r4x5,
        .frame = kFrame,
        .rotation = 1,
        .bgColor = 0xFFFFFFFF,
        .skyStyle = SkyStyle::sunset,
        .curveRgb = {0, 0.3, 0.55, 0.8, 1},
        .skinTexture = SkinFinishKind::satin,
        .skinTextureAmount = 0.8,
        .lut = "/looks/warm.cube",
        .lutAmount = 1.0,
        .clarity = 0.4,
    };
    // Multiplying by 0.5 is exact in binary floating point, so the halves can be compared with
    // EXPECT_EQ. Another factor, such as 0.3, could differ in the last digit and need a tolerance.
    const Adjustments half = look.scaled(0.5);
    EXPECT_EQ(half.exposure, 0.3);
    EXPECT_EQ(half.hslFor(HslBand::orange).saturation, -0.1);
    // The red band holds only zeros but stays in the list, and the order of the bands is kept.
    EXPECT_EQ(half.hsl.size(), 2);
    EXPECT_EQ(half.hsl[1].band, HslBand::red);
    EXPECT_EQ(half.lutAmount, 0.5);
    EXPECT_EQ(half.clarity, 0.2);
    EXPECT_EQ(half.skinTextureAmount, 0.4);
    EXPECT_EQ(half.lut, look.lut);
    // The record left this at its default 0.5; if it counted as a strength it would now be 0.25.
    EXPECT_EQ(half.textureKeep, 0.5);
    EXPECT_EQ(half.curveRgb, look.curveRgb);
    EXPECT_EQ(half.rotation, 1);
    EXPECT_EQ(half.crop, CropRatio::r4x5);
    EXPECT_EQ(half.frame, kFrame);
    EXPECT_EQ(half.bgColor, 0xFFFFFFFF);
    EXPECT_EQ(half.skyStyle, SkyStyle::sunset);
    EXPECT_EQ(half.skinTexture, SkinFinishKind::satin);

    // Nothing is clamped: -1.0 times 1.5 gives -1.5, beyond where the value started.
    EXPECT_EQ(Adjustments{.saturation = -1.0}.scaled(1.5).saturation, -1.5);
    EXPECT_EQ(look.scaled(1.0), look);
}

// A zero reached from a negative value is -0.0, which the text would carry as "-0.0" and a reload
// would read back as 0: the photo would change identity and upload key across a restart.
TEST(AdjustmentsScaled, AZeroFromANegativeValueKeepsIdentityAndKeyAcrossAReload)
{
    // Each strength here is negative or belongs to a band with negative values, so a plain
    // multiplication by 0 would give -0.0 in all of them.
    const Adjustments look{.temperature = -0.15,
                           .hsl = {{HslBand::orange, {-10, -0.2, -0.3}}},
                           .bgLight = -0.5,
                           .vignette = -0.3,
                           .clarity = -0.2};
    // The cases bring a negative zero in by different ways: scaling, copyWith(), withHsl() and
    // direct construction. In C++, -0.15 * 0 is already -0.0. The records that are no identity owe
    // it to something else: the crop, the exposure of 0.5 and the curve with its other points.
    const struct {
        const char *name;
        Adjustments record;
        bool identity;
    } cases[] = {
        {"a look at intensity 0", look.scaled(0), true},
        {"a look turned off and on the crop", look.scaled(0).copyWith({.crop = CropRatio::r4x5}), false},
        {"a negative value times 0", Adjustments{.exposure = 0.5}.copyWith({.tint = -0.15 * 0}), false},
        {"a band given -0.0", Adjustments{}.withHsl(HslBand::blue, {0, -0.0, 0}), true},
        {"a record built with -0.0", Adjustments{.contrast = -0.0, .curveR = {-0.0, 0.3, 0.5, 0.8, 1}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = c.record.toJsonText();
        // Since -0.0 == 0.0 in C++, comparing records would not reveal a stray sign; the text has
        // to be searched. The search is a plain substring match, so a case holding a value such as
        // -0.05 would trip it too.
        EXPECT_FALSE(text.contains("-0.0")) << text.toStdString();
        EXPECT_EQ(c.record.isIdentity(), c.identity);
        const Adjustments reloaded = readAdjustments(text);
        EXPECT_EQ(reloaded, c.record);
        EXPECT_EQ(reloaded.isIdentity(), c.identity);
        EXPECT_EQ(editedKey("/x/a.jpg", reloaded.toJsonText()), editedKey("/x/a.jpg", text));
    }
    // The key is spelled out in full, so a change to the JSON text or to the way the key is built
    // shows up here. The folder "/x/" does not appear in it, while the non-ASCII name does.
    EXPECT_EQ(editedKey("/x/Ảnh 1.jpg", Adjustments{.temperature = -0.15}.scaled(0).toJsonText()),
              "e:Ảnh 1.jpg|ac8da5e9");
}

TEST(AdjustmentsScaled, ScalesEveryStrengthAndNoOtherField)
{
    // These are JSON keys, as the test compares written texts. A key missing from the set must
    // come through scaled() unchanged, so a new strength has to be added here and to the count
    // below.
    const QSet<QString> strengths = {"exposure",
                                     "contrast",
                                     "highlights",
                                     "shadows",
                                     "temperature",
                                     "tint",
                                     "saturation",
                                     "vibrance",
                                     "skinSmooth",
                                     "eyeBrighten",
                                     "faceSlim",
                                     "blemish",
                                     "shine",
                                     "evenTone",
                                     "eyeBags",
                                     "foreheadWrinkle",
                                     "eyeWrinkle",
                                     "nasolabial",
                                     "teethWhiten",
                                     "eyeWhiten",
                                     "eyeEnlarge",
                                     "redEye",
                                     "skinUnify",
                                     "skinWhiten",
                                     "hairHue",
                                     "hairSaturation",
                                     "hairGloss",
                                     "noseSlim",
                                     "cheekPlump",
                                     "smile",
                                     "doubleChin",
                                     "neckLines",
                                     "lipLines",
                                     "stubble",
                                     "tattoo",
                                     "lipstick",
                                     "blush",
                                     "irisHue",
                                     "irisBright",
                                     "whiteHair",
                                     "skinTextureAmount",
                                     "catchlight",
                                     "eyebrows",
                                     "eyeliner",
                                     "eyeshadow",
                                     "contour",
                                     "clothSmooth",
                                     "clothWrinkle",
                                     "clothBlemish",
                                     "bgBlur",
                                     "bgLight",
                                     "bgSaturation",
                                     "bgClean",
                                     "bgBalance",
                                     "bgBokeh",
                                     "skyEnhance",
                                     "matchStrength",
                                     "lutAmount",
                                     "clarity",
                                     "grain",
                                     "vignette"};
    // A set drops repeated names, so a strength entered twice, perhaps in place of another, makes
    // the count fall short of 61.
    ASSERT_EQ(strengths.size(), 61);

    // With every field away from its default, each strength is nonzero and the optional keys are
    // written too. A default record would prove little, since 2 times 0 is still 0.
    const QJsonObject before = parseObject(everyFieldChanged().toJsonText());
    const QJsonObject after = parseObject(everyFieldChanged().scaled(2).toJsonText());
    // The loop below walks only the keys of the first text, so a key that scaling added or dropped
    // has to be caught here.
    ASSERT_EQ(after.keys(), before.keys());
    for (const QString &key : before.keys()) {
        if (strengths.contains(key)) {
            // Doubling is exact for these values, and no upper limit applies: lutAmount goes from
            // 0.59 to 1.18.
            EXPECT_EQ(after.value(key).toDouble(), 2 * before.value(key).toDouble()) << key.toStdString();
        } else if (key != "hsl") {
            EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString();
        }
    }
    // The bands are nested and need their own check: all three parts scale, so the red -4.5, 0.25,
    // -0.125 become -9, 0.5, -0.25 and the blue hue 10 becomes 20.
    EXPECT_EQ(after.value("hsl"), parseObject(R"({"red":{"h":-9,"s":0.5,"l":-0.25},"blue":{"h":20,"s":0,"l":0}})"));
}

TEST(AdjustmentsGeometry, KeepsOnlyTheGeometry)
{
    const Adjustments record{.exposure = 1,
                             .crop = CropRatio::r4x5,
                             .frame = kFrame,
                             .faceTargets = {0.5, 0.4},
                             .rotation = 2,
                             .flipVertical = true,
                             .skinSmooth = 0.5,
                             .angle = 2.5,
                             .liquify = true,
                             .perspectiveH = 0.3,
                             .lensDistortion = -0.2,
                             .lut = "/l.cube",
                             .lutAmount = 1};
    const Adjustments geometry = record.geometryOnly();
    // Comparing with a whole record also proves that exposure, skinSmooth and the lut with its
    // amount are gone, without a line for each.
    EXPECT_EQ(geometry, (Adjustments{.crop = CropRatio::r4x5,
                                     .frame = kFrame,
                                     .rotation = 2,
                                     .flipVertical = true,
                                     .angle = 2.5,
                                     .liquify = true,
                                     .perspectiveH = 0.3,
                                     .lensDistortion = -0.2}));
    // The face positions are dropped too, although they are coordinates in the picture.
    EXPECT_TRUE(geometry.faceTargets.isEmpty());
    // Fields outside the geometry return to their defaults and not to 0.
    EXPECT_EQ(geometry.textureKeep, 0.5);
}

TEST(AdjustmentsHsl, BandsAreReadAndReplacedInPlace)
{
    const Adjustments none;
    // A band that was never set reads as all zeros, so callers need not check whether it exists.
    EXPECT_EQ(none.hslFor(HslBand::blue), HslAdjust{});

    // A band of zeros is stored, yet it has no effect on the answers: hasHsl() stays false and the
    // record equals one without any band.
    const Adjustments zeroBlue = none.withHsl(HslBand::blue, {});
    EXPECT_EQ(zeroBlue.hsl.size(), 1);
    EXPECT_FALSE(zeroBlue.hasHsl());
    EXPECT_EQ(zeroBlue, none);

    // Blue is already in the list and is replaced where it stands, at index 0; red, which was new,
    // had been added behind it.
    const Adjustments two = zeroBlue.withHsl(HslBand::red, {5, 0, 0}).withHsl(HslBand::blue, {0, 0.3, 0});
    ASSERT_EQ(two.hsl.size(), 2);
    EXPECT_EQ(two.hsl[0], (HslEntry{HslBand::blue, {0, 0.3, 0}}));
    EXPECT_EQ(two.hsl[1].band, HslBand::red);
    EXPECT_TRUE(two.hasHsl());

    const HslAdjust shift{10, -0.5, 0.25};
    EXPECT_EQ(shift.copyWith({.saturation = 0.1}), (HslAdjust{10, 0.1, 0.25}));
    EXPECT_EQ(shift.hashCode(), (HslAdjust{10, -0.5, 0.25}).hashCode());
    EXPECT_NE(shift, (HslAdjust{10, -0.5, 0.2}));
    // The parts are written in the order h, s, l, and the whole number 10 keeps its decimal point.
    EXPECT_EQ(json::write(shift.toJson()), R"({"h":10.0,"s":-0.5,"l":0.25})");
}

// One question put to one record: test is called with record and must answer expected. A new case
// needs only a row in the table, not another test body.
struct TestCase {
    const char *name;
    Adjustments record;
    std::function<bool(const Adjustments &)> test;
    bool expected;
};

class AdjustmentsTests : public ::testing::TestWithParam<TestCase> {};

TEST_P(AdjustmentsTests, AnswerAsTheRecordSays)
{
    EXPECT_EQ(GetParam().test(GetParam().record), GetParam().expected);
}

// These wrap the member functions so that a table row can name the question it asks.
const auto hasAi = [](const Adjustments &a) { return a.hasAi(); };
const auto hasCurves = [](const Adjustments &a) { return a.hasCurves(); };
const auto hasColorMatch = [](const Adjustments &a) { return a.hasColorMatch(); };
const auto hasLut = [](const Adjustments &a) { return a.hasLut(); };
const auto isIdentity = [](const Adjustments &a) { return a.isIdentity(); };
// Six numbers make a usable set of statistics for hasColorMatch(); the row with five answers false
// even at strength 0.9.
const QList<double> kSix = {50, 10, 1, 2, 3, 4};

// The rows mark the borders of each answer. Five curve points count even on the straight diagonal,
// four do not. A negative hairHue, irisHue or bgLight needs AI, but a negative faceSlim does not.
// A sky style is enough alone, while a skin finish amount needs a kind. Tone, crop, lut and grain
// together still need none. For identity, a lut amount without a path, a zero band and -0.0 are
// all ignored, but a changed lipstick colour is not.
INSTANTIATE_TEST_SUITE_P(
    Views, AdjustmentsTests,
    ::testing::Values(
        TestCase{"CurvesDiagonal", {.curveB = {0, 0.25, 0.5, 0.75, 1}}, hasCurves, true},
        TestCase{"CurvesFourValues", {.curveRgb = {0, 0.3, 0.7, 1}}, hasCurves, false},
        TestCase{"MatchZeroStrength", {.matchStats = kSix, .matchStrength = 0}, hasColorMatch, false},
        TestCase{"MatchFiveStats", {.matchStats = {50, 10, 1, 2, 3}, .matchStrength = 0.9}, hasColorMatch, false},
        TestCase{"MatchOn", {.matchStats = kSix, .matchStrength = 0.9}, hasColorMatch, true},
        TestCase{"LutZeroAmount", {.lut = "/l.cube", .lutAmount = 0}, hasLut, false},
        TestCase{"LutEmptyPath", {.lutAmount = 1}, hasLut, false},
        TestCase{"LutOn", {.lut = "/l.cube", .lutAmount = 0.3}, hasLut, true},
        TestCase{"AiBgLightNegative", {.bgLight = -0.3}, hasAi, true},
        TestCase{"AiBgColorAlone", {.bgColor = 0xFFFFFFFF}, hasAi, true},
        TestCase{"AiSkyStyleAlone", {.skyStyle = SkyStyle::sunset}, hasAi, true},
        TestCase{"AiHairHueNegative", {.hairHue = -10}, hasAi, true},
        TestCase{"AiBokeh", {.bgBokeh = 0.2}, hasAi, true},
        TestCase{"AiIrisHueNegative", {.irisHue = -0.2}, hasAi, true},
        TestCase{"AiSkinFinish", {.skinTexture = SkinFinishKind::matte, .skinTextureAmount = 0.5}, hasAi, true},
        TestCase{"AiFaceSlimNegative", {.faceSlim = -0.3}, hasAi, false},
        TestCase{"AiFinishWithoutKind", {.skinTextureAmount = 0.5}, hasAi, false},
        TestCase{"AiTextureKeepAlone", {.textureKeep = 0.9}, hasAi, false},
        TestCase{"AiToneAndGeometry",
                 {.exposure = 1,
                  .crop = CropRatio::r1x1,
                  .rotation = 1,
                  .matchStrength = 1,
                  .grain = 0.5,
                  .lut = "/l.cube",
                  .lutAmount = 1,
                  .clarity = 0.5},
                 hasAi,
                 false},
        TestCase{"IdentityLutAmountWithoutLut", {.lutAmount = 0.4}, isIdentity, true},
        TestCase{"IdentityZeroBand", {.hsl = {{HslBand::aqua, {}}}}, isIdentity, true},
        TestCase{"IdentityNegativeZero", {.clarity = -0.0}, isIdentity, true},
        TestCase{"NotIdentityLipstickColor", {.lipstickColor = 0xFF000000}, isIdentity, false},
        TestCase{"NotIdentityEmptyFrameAfterCrop", {.crop = CropRatio::r1x1}, isIdentity, false}),
    lumivare::testing::CaseName());

TEST(AdjustmentsValue, EqualRecordsHaveEqualHashes)
{
    // The two differ only in a blue band of zeros, which equality ignores. The hashes have to
    // ignore it as well, or equal records could land in different buckets of a QHash or QSet.
    const Adjustments a{.exposure = 0.5, .hsl = {{HslBand::red, {1, 0, 0}}, {HslBand::blue, {}}}};
    const Adjustments b{.exposure = 0.5, .hsl = {{HslBand::red, {1, 0, 0}}}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(qHash(a), qHash(b));
    // 0.5000000000000001 is the next double above 0.5, so equality is exact and allows no
    // tolerance.
    EXPECT_NE(a, b.copyWith({.exposure = 0.5000000000000001}));
    // Unequal records may share a hash in general; this pair shows that the exposure takes part in
    // it.
    EXPECT_NE(a.hashCode(), b.copyWith({.exposure = 0.6}).hashCode());
}
