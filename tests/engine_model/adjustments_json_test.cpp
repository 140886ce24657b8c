/*
 * Pins the JSON form of an Adjustments record in both directions. Two exact texts, one for a
 * default record and one for everyFieldChanged(), fix the key names, their order and the number
 * format; reading them and writing again must give the same bytes. The remaining tests cover keys
 * that are left out when they have no effect, value types that make the read throw, and odd input
 * that is read with tolerance.
 */
#include "adjustments_support.h"

#include "base/json_read.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumivare;

namespace {

// Reals keep a decimal point even when whole ("0.0"), while integers and colours have none;
// 4290910299 is 0xFFC2185B. The keys "faces", "lut", "lutAmount" and "clarity" are missing because
// a default record does not write them.
const QByteArray kDefaultText =
    R"({"exposure":0.0,"contrast":0.0,"highlights":0.0,"shadows":0.0,"temperature":0.0,"tint":0.0,)"
    R"("saturation":0.0,"vibrance":0.0,"hsl":{},"crop":"original","frame":[],"rotation":0,"flipH":false,)"
    R"("flipV":false,"skinSmooth":0.0,"eyeBrighten":0.0,"faceSlim":0.0,"clothSmooth":0.0,"bgBlur":0.0,)"
    R"("bgLight":0.0,"bgSaturation":0.0,"bgColor":0,"matchStats":[],"matchStrength":0.0,"textureKeep":0.5,)"
    R"("blemish":0.0,"shine":0.0,"evenTone":0.0,"eyeBags":0.0,"foreheadWrinkle":0.0,"eyeWrinkle":0.0,)"
    R"("nasolabial":0.0,"clothWrinkle":0.0,"angle":0.0,"liquify":false,"teethWhiten":0.0,"eyeWhiten":0.0,)"
    R"("eyeEnlarge":0.0,"redEye":0.0,"skinUnify":0.0,"skinWhiten":0.0,"hairHue":0.0,"hairSaturation":0.0,)"
    R"("hairGloss":0.0,"bgClean":0.0,"bgBalance":0.0,"clothBlemish":0.0,"grain":0.0,"vignette":0.0,)"
    R"("perspectiveV":0.0,"perspectiveH":0.0,"noseSlim":0.0,"cheekPlump":0.0,"smile":0.0,"doubleChin":0.0,)"
    R"("neckLines":0.0,"lipLines":0.0,"stubble":0.0,"tattoo":0.0,"lipstick":0.0,"lipstickColor":4290910299,)"
    R"("blush":0.0,"irisHue":0.0,"irisBright":0.0,"whiteHair":0.0,"skyEnhance":0.0,"skyStyle":0,)"
    R"("lensDistortion":0.0,"curveRgb":[],"curveR":[],"curveG":[],"curveB":[],"skinTexture":0,)"
    R"("skinTextureAmount":0.0,"catchlight":0.0,"eyebrows":0.0,"eyeliner":0.0,"eyeshadow":0.0,)"
    R"("eyeshadowColor":4287458915,"contour":0.0,"bgBokeh":0.0})";

// Red stands before blue although everyFieldChanged() lists blue first and QJsonObject sorts its
// keys by name, so the writer has to put the bands in an order of its own. In the path, "Ảnh"
// stays as plain UTF-8 and only the quotes are escaped.
const QByteArray kEveryFieldChangedText =
    R"({"exposure":1.25,"contrast":-0.1,"highlights":0.2,"shadows":-0.3,"temperature":0.4,"tint":-0.5,)"
    R"("saturation":0.6,"vibrance":-0.7,"hsl":{"red":{"h":-4.5,"s":0.25,"l":-0.125},"blue":{"h":10.0,)"
    R"("s":0.0,"l":0.0}},"crop":"r16x9","frame":[0.1,0.2,0.7,0.6],"faces":[0.4,0.3,0.6,0.35],"rotation":3,)"
    R"("flipH":true,"flipV":true,"skinSmooth":0.01,"eyeBrighten":0.02,"faceSlim":0.03,"clothSmooth":0.04,)"
    R"("bgBlur":0.05,"bgLight":-0.06,"bgSaturation":-0.07,"bgColor":4283076825,"matchStats":[60.5,12.25,)"
    R"(1.5,3.0,-2.5,4.75],"matchStrength":0.85,"textureKeep":0.9,"blemish":0.08,"shine":0.09,)"
    R"("evenTone":0.11,"eyeBags":0.12,"foreheadWrinkle":0.13,"eyeWrinkle":0.14,"nasolabial":0.15,)"
    R"("clothWrinkle":0.16,"angle":-12.5,"liquify":true,"teethWhiten":0.17,"eyeWhiten":0.18,)"
    R"("eyeEnlarge":0.19,"redEye":0.21,"skinUnify":0.22,"skinWhiten":0.23,"hairHue":-30.0,)"
    R"("hairSaturation":0.24,"hairGloss":0.26,"bgClean":0.27,"bgBalance":0.28,"clothBlemish":0.29,)"
    R"("grain":0.31,"vignette":-0.32,"perspectiveV":0.33,"perspectiveH":-0.34,"noseSlim":0.35,)"
    R"("cheekPlump":0.36,"smile":0.37,"doubleChin":0.38,"neckLines":0.39,"lipLines":0.41,"stubble":0.42,)"
    R"("tattoo":0.43,"lipstick":0.44,"lipstickColor":4279312947,"blush":0.45,"irisHue":-0.46,)"
    R"("irisBright":0.47,"whiteHair":0.48,"skyEnhance":0.49,"skyStyle":4,"lensDistortion":-0.51,)"
    R"("curveRgb":[0.0,0.3,0.55,0.8,1.0],"curveR":[0.05,0.25,0.5,0.75,0.95],"curveG":[0.1,0.2],)"
    R"("curveB":[0.0,0.2,0.5,0.8,1.0],"skinTexture":3,"skinTextureAmount":0.52,"catchlight":0.53,)"
    R"("eyebrows":0.54,"eyeliner":0.55,"eyeshadow":0.56,"eyeshadowColor":4282668390,"contour":0.57,)"
    R"("bgBokeh":0.58,"lut":"/home/u/Ảnh/looks/warm \"film\".cube","lutAmount":0.59,"clarity":-0.2})";

} // namespace

TEST(AdjustmentsJson, DefaultRecordWritesTheCanonicalText)
{
    EXPECT_EQ(Adjustments{}.toJsonText(), kDefaultText);
    // An empty object reads as a default record, so older or shorter texts gain the absent fields
    // with their defaults.
    EXPECT_EQ(readAdjustments("{}").toJsonText(), kDefaultText);
    EXPECT_EQ(readAdjustments(kDefaultText).toJsonText(), kDefaultText);
}

TEST(AdjustmentsJson, EveryFieldIsWrittenUnderItsKeyAndReadBack)
{
    const Adjustments changed = everyFieldChanged();
    EXPECT_EQ(changed.toJsonText(), kEveryFieldChangedText);
    const Adjustments back = readAdjustments(kEveryFieldChangedText);
    EXPECT_EQ(back.toJsonText(), kEveryFieldChangedText);
    // The text holds 4279312947 for 0xFF112233, which lies beyond a signed 32-bit integer and must
    // come back without wrapping.
    EXPECT_EQ(back.lipstickColor, 0xFF112233);
    EXPECT_EQ(back.eyeshadowColor, 0xFF445566);
}

TEST(AdjustmentsJson, OptionalKeysAreWrittenOnlyWhenTheyTakeEffect)
{
    const QByteArray text =
        Adjustments{
            .hsl = {{HslBand::green, {}}},
            .faceTargets = {},
            .lut = {},
            .lutAmount = 0.7,
            .clarity = 0.0,
        }
            .toJsonText();
    EXPECT_EQ(text, kDefaultText);
    // Without a path the 0.7 was not written, so a reload gives 0.0 and the amount does not
    // survive.
    EXPECT_EQ(readAdjustments(text).lutAmount, 0.0);

    EXPECT_TRUE(Adjustments{.clarity = -0.2}.toJsonText().endsWith(R"("bgBokeh":0.0,"clarity":-0.2})"));
    // Two numbers are enough for "faces" to be written, and the key has a fixed place between
    // "frame" and "rotation".
    const Adjustments faces{.faceTargets = {0.4, 0.3}};
    EXPECT_TRUE(faces.toJsonText().contains(R"("frame":[],"faces":[0.4,0.3],"rotation":0)"));
}

TEST(AdjustmentsJson, ValuesOfTheWrongTypeFailTheRead)
{
    // The type is checked at every depth tried here: plain fields, list elements, a band and a
    // number inside a band. A null inside a list fails too, although null for a whole key is
    // accepted in the next test.
    for (const char *text : {
             R"({"exposure":"1"})",
             R"({"textureKeep":true})",
             R"({"rotation":"1"})",
             R"({"bgColor":[1]})",
             R"({"skyStyle":"2"})",
             R"({"skinTexture":true})",
             R"({"frame":{}})",
             R"({"frame":[0.1,null,0.5,0.5]})",
             R"({"faces":"0.5,0.5"})",
             R"({"curveG":[0,"0.5",1]})",
             R"({"hsl":[]})",
             R"({"hsl":{"red":1}})",
             R"({"hsl":{"blue":{"h":"10"}}})",
             R"({"lut":5})",
         }) {
        EXPECT_THROW(readAdjustments(text), json::TypeError) << text;
    }
}

TEST(AdjustmentsJson, LenientReadsFollowTheirOwnRules)
{
    // Flags accept only a JSON true; the number 1 and the string "true" read as false and do not
    // throw.
    EXPECT_FALSE(readAdjustments(R"({"flipH":1})").flipHorizontal);
    EXPECT_FALSE(readAdjustments(R"({"flipV":"true"})").flipVertical);
    EXPECT_TRUE(readAdjustments(R"({"liquify":true})").liquify);
    // An unknown ratio name and a value that is no string both fall back to the original ratio.
    EXPECT_EQ(readAdjustments(R"({"crop":"r9x9"})").crop, CropRatio::original);
    EXPECT_EQ(readAdjustments(R"({"crop":4})").crop, CropRatio::original);
    EXPECT_EQ(readAdjustments(R"({"crop":"r4x5"})").crop, CropRatio::r4x5);
    // An unknown key is ignored, and null counts as a key that was not given.
    EXPECT_EQ(readAdjustments(R"({"newField":"x","exposure":null,"lut":null,"hsl":null,"frame":null})"), Adjustments{});

    const Adjustments exposure = readAdjustments(R"({"exposure":1})");
    EXPECT_EQ(exposure.exposure, 1.0);
    EXPECT_TRUE(exposure.toJsonText().startsWith(R"({"exposure":1.0,)"));

    // Integers: reals truncate toward zero, nothing is reduced modulo 4, and a number beyond
    // the 64-bit range is held at its end.
    EXPECT_EQ(readAdjustments(R"({"rotation":5})").rotation, 5);
    EXPECT_EQ(readAdjustments(R"({"rotation":2.9})").rotation, 2);
    EXPECT_EQ(readAdjustments(R"({"rotation":-2.9})").rotation, -2);
    EXPECT_EQ(readAdjustments(R"({"bgColor":1e30})").bgColor, std::numeric_limits<qint64>::max());
    // Null gives the field its own default colour, not 0.
    EXPECT_EQ(readAdjustments(R"({"lipstickColor":null})").lipstickColor, 0xFFC2185B);
    // The retouch kinds read like integers and keep one that names no member, so it is written back.
    EXPECT_EQ(readAdjustments(R"({"skyStyle":2.9})").skyStyle, SkyStyle::sunset);
    const Adjustments unknownKinds = readAdjustments(R"({"skyStyle":9,"skinTexture":-1})");
    EXPECT_TRUE(unknownKinds.toJsonText().contains(R"("skyStyle":9,)"));
    EXPECT_TRUE(unknownKinds.toJsonText().contains(R"("skinTexture":-1,)"));

    // A list of the wrong length is kept as it was read; only hasFrame() says that three values
    // make no frame.
    const Adjustments frame = readAdjustments(R"({"frame":[0.1,0.1,0.8]})");
    EXPECT_EQ(frame.frame, (QList<double>{0.1, 0.1, 0.8}));
    EXPECT_FALSE(frame.hasFrame());

    // Only red survives: "teal" names no band and "aqua" is null, so both are skipped. The h and l
    // that red leaves out become 0.
    const Adjustments hsl = readAdjustments(R"({"hsl":{"teal":{"h":5},"red":{"s":-0.5},"aqua":null}})");
    ASSERT_EQ(hsl.hsl.size(), 1);
    EXPECT_EQ(hsl.hsl[0], (HslEntry{HslBand::red, {0, -0.5, 0}}));
}

TEST(AdjustmentsJson, CropRatioNamesAndValues)
{
    for (CropRatio ratio : kCropRatios)
        EXPECT_EQ(cropRatioFromName(cropRatioName(ratio)), ratio);
    EXPECT_EQ(cropRatioText(CropRatio::r4x5), "CropRatio.r4x5");
    EXPECT_EQ(cropRatioLabel(CropRatio::r16x9), "16:9");
    EXPECT_FALSE(cropRatioValue(CropRatio::original).has_value());
    // The value is the second number of the ratio over the first, so 3x4 gives 4/3 and not 0.75.
    EXPECT_EQ(cropRatioValue(CropRatio::r3x4), 4.0 / 3.0);
    EXPECT_EQ(hslBandText(HslBand::magenta), "HslBand.magenta");
    EXPECT_EQ(hslBandFromName(u"aqua"), HslBand::aqua);
    // No band is returned for an unknown name, in line with the JSON read above that drops "teal".
    EXPECT_FALSE(hslBandFromName(u"teal").has_value());
}
