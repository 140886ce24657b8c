// The pixels every retouch routine gives on one small portrait, as hashes: a routine whose
// output changes by one level anywhere fails here.
#include "retouch_fixtures.h"

#include "support/case_name.h"
#include "vision/retouch/background_sky.h"
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/face_shape.h"
#include "vision/retouch/hair.h"
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/skin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace lumivare::testing {
namespace {

// The scene, its analysis and the masks the retouch would give the routines.
struct Scene {
    // Members are initialised in the order they are declared, so analysis must stay above the
    // three masks that are computed from it.
    cv::Mat source = portraitScene();
    // Filled by the constructor with the same 0..255 levels as source, only as floats: convertTo
    // gets no scale, so a level of 200 becomes 200.0 and not 0.78.
    cv::Mat work;
    PhotoAnalysis analysis = portraitSceneAnalysis();
    std::vector<Face> faces{portraitSceneFace()};
    cv::Mat skin = analysis.mask({Segment::faceSkin, Segment::bodySkin}, kSceneSide, kSceneSide);
    cv::Mat hair = analysis.mask({Segment::hair}, kSceneSide, kSceneSide);
    cv::Mat background = analysis.mask({Segment::background}, kSceneSide, kSceneSide, 0.006);

    Scene() { source.convertTo(work, CV_32FC3); }

    // Turns a routine that edits its argument in place into one that returns an image, as
    // OutputCase::run needs. The edit gets a deep copy; a plain cv::Mat copy would share its
    // pixels with source and the edit would reach the scene.
    cv::Mat edited(const std::function<void(cv::Mat &)> &edit) const
    {
        cv::Mat copy = source.clone();
        edit(copy);
        return copy;
    }
};

// One row of the table: a routine with fixed arguments and the hash of what it returns. The
// arguments are part of the expectation, so changing a strength here needs a new hash as well.
struct OutputCase {
    const char *name;
    // Takes the scene as a parameter instead of capturing one, so the static table holds no images
    // and each test can build its own scene.
    std::function<cv::Mat(const Scene &)> run;
    std::uint64_t hash;
    double scale = 1; // masks are hashed at 0..255
};

// Shared by the faceRegions, lineRegions and stubbleRegions rows, so changing one strength here
// can move three hashes. Fields that are not named keep their defaults.
const Adjustments kLines{
    .eyeBags = 0.6, .foreheadWrinkle = 0.7, .eyeWrinkle = 0.8, .nasolabial = 0.5, .neckLines = 0.6, .lipLines = 0.7};

// The rows don't depend on each other's results, so their order is free. Rows that return a mask
// add 255 as the last value; the others leave scale at 1.
const OutputCase kOutputs[] = {
    // Face shape.
    {"slimFaces", [](const Scene &s) { return FaceShape::slimFaces(s.source, s.faces, 0.8); }, 0x27e82d485f914562ull},
    {"shapeFaces",
     [](const Scene &s) {
         // Several shape edits run in one call, so this hash also fixes how they combine and not
         // only what each one does.
         return FaceShape::shapeFaces(s.source, s.faces,
                                      {.noseSlim = 0.7, .cheekPlump = 0.6, .smile = 0.8, .doubleChin = 0.5});
     },
     0x87ea9d2d8c2afc5dull},
    // Eyes and teeth.
    {"enlargeEyes", [](const Scene &s) { return EyesTeeth::enlargeEyes(s.source, s.faces, 0.9); },
     0x17e39f0bfcf8877cull},
    {"removeRedEye",
     [](const Scene &s) { return s.edited([&](cv::Mat &m) { EyesTeeth::removeRedEye(m, s.faces, 1); }); },
     0x552a37ea98e8d502ull},
    {"whitenEyes", [](const Scene &s) { return s.edited([&](cv::Mat &m) { EyesTeeth::whitenEyes(m, s.faces, 1); }); },
     0x4fe7576e48b86654ull},
    {"whitenTeeth", [](const Scene &s) { return s.edited([&](cv::Mat &m) { EyesTeeth::whitenTeeth(m, s.faces, 1); }); },
     0xedae9afa4664026bull},
    {"catchlights",
     [](const Scene &s) {
         // Only the catchlight strength is set; the other adjustments keep their defaults.
         return s.edited([&](cv::Mat &m) { EyesTeeth::addCatchlights(m, s.faces, {.catchlight = 0.8}); });
     },
     0xaae8fabd18af82a1ull},
    {"eyeMask", [](const Scene &s) { return EyesTeeth::eyeMask(s.faces, kSceneSide, kSceneSide); },
     0x8b1e0150bb603bc5ull, 255},
    // Skin.
    {"removeBlemishes", [](const Scene &s) { return Skin::removeBlemishes(s.source, s.analysis, 0.9); },
     0x7ed660abf267f88bull},
    {"removeClothBlemishes",
     [](const Scene &s) { return Skin::removeBlemishes(s.source, s.analysis, 1, {Segment::clothes}, false); },
     0x4da96194a9336037ull},
    {"removeTattoos", [](const Scene &s) { return Skin::removeTattoos(s.source, s.analysis, 1); },
     0x9d8c39eb9813c2a8ull},
    {"faceRegions", [](const Scene &s) { return *Skin::faceRegions(s.faces, kLines, kSceneSide, kSceneSide); },
     0x71d6cc7fc4b8a803ull, 255},
    {"lineRegions", [](const Scene &s) { return *Skin::lineRegions(s.faces, kLines, kSceneSide, kSceneSide, false); },
     0x4878ab4405954872ull, 255},
    {"stubbleRegions", [](const Scene &s) { return *Skin::lineRegions(s.faces, kLines, kSceneSide, kSceneSide, true); },
     0xab221b9b92a52ed1ull, 255},
    {"removeSpecks", [](const Scene &s) { return Skin::removeSpecks(s.source, 0.4 * kSceneSide); },
     0xcae8d0cde98d5be0ull},
    {"skinTone", [](const Scene &s) { return Skin::skinTone(s.work, s.skin, 0.7, 0.5); }, 0x1ca81f5a267d2c8aull},
    {"matte", [](const Scene &s) { return Skin::skinFinish(s.work, SkinFinishKind::matte, 0.8); },
     0x9a5c3e217b0fb91cull},
    {"satin", [](const Scene &s) { return Skin::skinFinish(s.work, SkinFinishKind::satin, 0.8); },
     0x5b2628d34dd82155ull},
    {"dewy", [](const Scene &s) { return Skin::skinFinish(s.work, SkinFinishKind::dewy, 0.8); }, 0xfbc1140ac9831bb1ull},
    // Hair.
    {"hair", [](const Scene &s) { return Hair::hair(s.work, 30, 0.4, 0.6); }, 0x183663ae041e5b5aull},
    {"coverGreyHair", [](const Scene &s) { return Hair::coverGreyHair(s.work, s.hair, 0.9); }, 0x49af88c888e0e6faull},
    // Background and sky.
    {"balanceBackground", [](const Scene &s) { return BackgroundSky::balanceBackground(s.work, s.background, 0.8); },
     0x9c9375ed1ff57561ull},
    {"bokeh", [](const Scene &s) { return BackgroundSky::bokeh(s.work, s.background, 0.7); }, 0x535028e4052cbb02ull},
    {"skyMask", [](const Scene &s) { return BackgroundSky::skyMask(s.work, s.analysis); }, 0x9ca7c4f250d0b461ull, 255},
    {"sky",
     [](const Scene &s) {
         // The mask comes from skyMask itself, so a change there fails both this row and the
         // skyMask row. If only this row fails, look in sky.
         return BackgroundSky::sky(s.work, BackgroundSky::skyMask(s.work, s.analysis), SkyStyle::sunset, 0.6);
     },
     0x177b4fdeba6d4325ull},
    // The shared blend and blurs.
    {"blendThroughMask",
     [](const Scene &s) {
         // A target of one constant colour makes the result depend only on the work image, the
         // mask and the blend formula.
         return RetouchSurfaces::blend(s.work, cv::Mat(s.work.size(), CV_32FC3, cv::Scalar(250, 20, 90)), s.skin);
     },
     0x50ba7294abdc2104ull},
    {"blendByAmount",
     [](const Scene &s) {
         // Same target as the row above, but with the face skin alone and an amount of 0.6, so the
         // scaling of the mask by the amount is covered too.
         const cv::Mat target(s.work.size(), CV_32FC3, cv::Scalar(250, 20, 90));
         return RetouchSurfaces::blend(s.work, target, s.analysis.mask({Segment::faceSkin}, kSceneSide, kSceneSide),
                                       0.6);
     },
     0x129b7fc2d91fcf31ull},
    {"gauss", [](const Scene &s) { return RetouchSurfaces::gauss(s.work, 3); }, 0x320e71ea669805cbull},
    {"gaussShrunk", [](const Scene &s) { return RetouchSurfaces::gauss(s.work, 25); }, 0x7f765267a0cca3ebull},
    {"fastBlur", [](const Scene &s) { return RetouchSurfaces::fastBlur(s.work, 0.05); }, 0xff0624424d53fedcull},
    {"smoothSurface", [](const Scene &s) { return RetouchSurfaces::smoothSurface(s.source, 0.7, 0.4); },
     0x2afc38749cd903f2ull},
};

class RoutineOutputs : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RoutineOutputs, KeepTheirPixels)
{
    const OutputCase &c = GetParam();
    // Built anew for each row, so nothing a routine writes can reach the next test.
    const Scene scene;
    const cv::Mat out = c.run(scene);
    // An assertion and not an expectation: with a wrong size the pixel checks below would say
    // nothing useful.
    ASSERT_EQ(out.size(), cv::Size(kSceneSide, kSceneSide));
    // On a mismatch the message prints the new hash as a C++ literal, ready to go into the table
    // when the change of output is intended.
    EXPECT_EQ(pixelHash(out, c.scale), c.hash) << std::hex << "0x" << pixelHash(out, c.scale) << "ull";
    // A const cv::Mat protects its header but not its pixels, so a routine could still write into
    // the scene it was given. Comparing with a freshly built scene finds that.
    EXPECT_TRUE(samePixels(scene.source, portraitScene())) << "the source was changed";
    // The scene gives every routine something to do.
    EXPECT_FALSE(samePixels(out, scene.source));
    // Routines that work on floats start from work, so an unchanged result has to be looked for
    // there as well as in source.
    EXPECT_FALSE(samePixels(out, scene.work));
}

// Gives every row a test of its own, so one changed routine doesn't hide the results of the
// others.
INSTANTIATE_TEST_SUITE_P(Routines, RoutineOutputs, ::testing::ValuesIn(kOutputs), CaseName());

} // namespace
} // namespace lumivare::testing
