// The pixels of the whole portrait retouch on one small portrait, as hashes: any change of a
// step, a gate or a coefficient fails here.
#include "airetouch_fixtures.h"

#include "support/case_name.h"
#include "vision/airetouch/ai_retouch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace lumivare::testing {
namespace {

struct OutputCase {
    const char *name;
    // A function and not a finished image, so the retouch runs inside its test and not while the
    // table is being built.
    std::function<cv::Mat()> run;
    // The pixelHash() of the result. It leaves no tolerance: one channel of one pixel off by a
    // single level, even through different rounding in OpenCV, gives another hash. It tells that
    // something changed, not where or by how much.
    std::uint64_t hash;
};

// Scene and analysis are the same in each case, so the cases differ only by their adjustments.
cv::Mat retouched(const Adjustments &adjustments)
{
    return AiRetouch::apply(portraitScene(), adjustments, portraitSceneAnalysis());
}

// Every portrait field switched on.
const Adjustments kEverything{.skinSmooth = 0.6,
                              .eyeBrighten = 0.5,
                              .faceSlim = 0.5,
                              .clothSmooth = 0.4,
                              .bgBlur = 0.3,
                              .bgLight = 0.2,
                              .bgSaturation = 0.3,
                              .textureKeep = 0.4,
                              .blemish = 0.8,
                              .shine = 0.6,
                              .evenTone = 0.5,
                              .eyeBags = 0.6,
                              .foreheadWrinkle = 0.5,
                              .eyeWrinkle = 0.4,
                              .nasolabial = 0.5,
                              .clothWrinkle = 0.6,
                              .teethWhiten = 0.7,
                              .eyeWhiten = 0.6,
                              .eyeEnlarge = 0.4,
                              .redEye = 1,
                              .skinUnify = 0.5,
                              .skinWhiten = 0.3,
                              .hairHue = 20,
                              .hairSaturation = 0.2,
                              .hairGloss = 0.5,
                              .bgClean = 0.5,
                              .bgBalance = 0.4,
                              .clothBlemish = 0.5,
                              .noseSlim = 0.4,
                              .cheekPlump = 0.3,
                              .smile = 0.5,
                              .doubleChin = 0.4,
                              .neckLines = 0.5,
                              .lipLines = 0.4,
                              .stubble = 0.6,
                              .tattoo = 0.7,
                              .whiteHair = 0.6,
                              .skyEnhance = 0.5,
                              .skyStyle = SkyStyle::sunset,
                              .skinTexture = SkinFinishKind::satin,
                              .skinTextureAmount = 0.6,
                              .catchlight = 0.5,
                              .bgBokeh = 0.5};

// A skin finish holds one kind at a time, so satin, dewy and matte need a case each. The second
// case also sets bgColor, which kEverything leaves out.
const OutputCase kOutputs[] = {
    {"everything", [] { return retouched(kEverything); }, 0xd379d725121c932bull},
    {"greyBackgroundInColour",
     [] {
         // The fill is 0xAARRGGBB: 0xFF3366AA is red 0x33, green 0x66 and blue 0xAA, stored in the
         // image as (0xAA, 0x66, 0x33).
         return retouched({.bgSaturation = -0.6,
                           .bgColor = 0xFF3366AA,
                           .skyStyle = SkyStyle::overcast,
                           .skinTexture = SkinFinishKind::dewy,
                           .skinTextureAmount = 0.8});
     },
     0x2868d263e86733cdull},
    {"matteSkin",
     [] { return retouched({.skinSmooth = 1, .skinTexture = SkinFinishKind::matte, .skinTextureAmount = 1}); },
     0xb621db7610135f25ull},
};

class RetouchOutputs : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RetouchOutputs, KeepTheirPixels)
{
    const OutputCase &c = GetParam();
    const cv::Mat out = c.run();
    // Fatal, because the hash of an image with the wrong size would only hide the real failure.
    ASSERT_EQ(out.size(), cv::Size(kSceneSide, kSceneSide));
    // A mismatch prints the new hash as a literal in the table's own form, ready to be copied
    // there when the change of pixels is intended.
    EXPECT_EQ(pixelHash(out), c.hash) << std::hex << "0x" << pixelHash(out) << "ull";
}

INSTANTIATE_TEST_SUITE_P(Steps, RetouchOutputs, ::testing::ValuesIn(kOutputs), CaseName());

} // namespace
} // namespace lumivare::testing
