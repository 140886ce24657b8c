// The portrait retouch as a whole: ownership of the image, the background edits, the face gates
// and the narrowing to the chosen faces through the render pipeline's hook.
#include "airetouch_fixtures.h"

#include "engine/render/editor_engine.h"
#include "support/case_name.h"
#include "vision/airetouch/ai_retouch.h"
#include "vision/airetouch/portrait_hook.h"
#include "vision/airetouch/smart_color.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumivare::testing {
namespace {

// Takes x before y, the other way round from cv::Mat::at, which wants the row first.
cv::Vec3b pixel(const cv::Mat &image, int x, int y)
{
    return image.at<cv::Vec3b>(y, x);
}

TEST(RetouchPipeline, NeutralRecordGivesAnEqualCopyAndReleasesTheInput)
{
    cv::Mat input = texturedImage(60, 40);
    // A deep copy with a buffer of its own, so it does not count among the holders of the input's
    // pixels.
    const cv::Mat expected = input.clone();
    const cv::Mat watch = input; // a second holder of the same pixels
    ASSERT_EQ(watch.u->refcount, 2);

    // Moving hands over the reference held by `input`, which leaves `watch` as the only holder
    // outside the call.
    const cv::Mat out = AiRetouch::apply(std::move(input), Adjustments{}, uniformAnalysis({{Segment::faceSkin, 1}}));

    EXPECT_TRUE(samePixels(out, expected));
    // Even with nothing to do, the result has its own memory, so writing to it cannot alter a
    // photo that someone else still holds.
    EXPECT_NE(out.data, watch.data);
    EXPECT_EQ(watch.u->refcount, 1); // the retouch let go of the image it took over
}

TEST(RetouchPipeline, RejectsImagesThatAreNotEightBitBgr)
{
    const cv::Mat rgba(20, 20, CV_8UC4, cv::Scalar::all(100));
    EXPECT_THROW(AiRetouch::apply(rgba, Adjustments{.bgLight = 0.5}, uniformAnalysis({})), std::invalid_argument);
}

TEST(RetouchPipeline, ThinStripsSurviveTheShrunkenBlurs)
{
    // Both blurs shrink a 6400-pixel side below 1024; the 2-pixel side must not shrink to nothing.
    const cv::Vec3b colour(90, 120, 150);
    // Bringing 6400 down to 1024 divides by 6.25, which takes a side of 2 to 0.32. Without a floor
    // of one pixel that rounds to an empty size, which cv::resize rejects with an exception.
    cv::Mat out;
    ASSERT_NO_THROW(out = AiRetouch::apply(uniformImage(6400, 2, colour), Adjustments{.clothSmooth = 1, .bgBlur = 1},
                                           uniformAnalysis({{Segment::background, 0.5f}, {Segment::clothes, 0.5f}})));
    EXPECT_EQ(out.size(), cv::Size(6400, 2));
    // Blurring a single colour gives that colour again; the one level allows for rounding.
    EXPECT_LE(cv::norm(out, uniformImage(6400, 2, colour), cv::NORM_INF), 1);
}

// The expected values follow from two formulas. Saturation s moves each channel to grey + (1 + s)
// x (channel - grey): for s = -0.5, blue is 135.55 - 0.5 x 35.55 = 117.8, so 118. Light l
// multiplies by 1 + 0.6 x l: for l = 0.5 the factor is 1.3 and (100, 130, 160) becomes (130, 169,
// 208). A fill replaces the colour and comes last; desaturated afterwards, it would not stay pure
// blue.
struct BackgroundCase {
    const char *name;
    Adjustments adjustments;
    cv::Vec3b background; // what the background (B, G, R) = (100, 130, 160) becomes
};

class BackgroundEdits : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundEdits, ChangeTheBackgroundAndLeaveThePerson)
{
    const BackgroundCase &c = GetParam();
    const cv::Vec3b colour(100, 130, 160);
    const cv::Mat out = AiRetouch::apply(uniformImage(200, 100, colour), c.adjustments,
                                         splitAnalysis(Segment::background, Segment::bodySkin));
    // The points on both sides keep away from the columns between 85 and 115, so nothing is
    // claimed about the transition in the middle.
    for (const cv::Point p : {cv::Point(10, 10), cv::Point(60, 50), cv::Point(85, 90)})
        EXPECT_EQ(pixel(out, p.x, p.y), c.background) << p;
    for (const cv::Point p : {cv::Point(115, 10), cv::Point(150, 50), cv::Point(199, 99)})
        EXPECT_EQ(pixel(out, p.x, p.y), colour) << p;
}

// Grey of the background colour: 0.114 x 100 + 0.587 x 130 + 0.299 x 160 = 135.55.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundEdits,
    ::testing::Values(BackgroundCase{"greenFill", {.bgColor = 0xFF00FF00}, {0, 255, 0}},
                      BackgroundCase{"greenFillAnyAlpha", {.bgColor = 0x0000FF00}, {0, 255, 0}},
                      BackgroundCase{"colourChannels", {.bgColor = 0xFF123456}, {0x56, 0x34, 0x12}},
                      BackgroundCase{"saturationMinusOneIsGrey", {.bgSaturation = -1}, {136, 136, 136}},
                      BackgroundCase{"saturationHalfWayToGrey", {.bgSaturation = -0.5}, {118, 133, 148}},
                      BackgroundCase{"saturationOneDoublesDistance", {.bgSaturation = 1}, {64, 124, 184}},
                      BackgroundCase{"lighter", {.bgLight = 0.5}, {130, 169, 208}},
                      BackgroundCase{"darker", {.bgLight = -1}, {40, 52, 64}},
                      BackgroundCase{"fillAfterSaturation", {.bgSaturation = -1, .bgColor = 0xFF0000FF}, {255, 0, 0}}),
    CaseName());

// Every field whose step needs a face, all at full strength.
const Adjustments kFaceEdits{
    .eyeBrighten = 1,
    .faceSlim = 1,
    .eyeBags = 1,
    .foreheadWrinkle = 1,
    .eyeWrinkle = 1,
    .nasolabial = 1,
    .teethWhiten = 1,
    .eyeWhiten = 1,
    .eyeEnlarge = 1,
    .redEye = 1,
    .noseSlim = 1,
    .cheekPlump = 1,
    .smile = 1,
    .doubleChin = 1,
    .neckLines = 1,
    .lipLines = 1,
    .stubble = 1,
    .catchlight = 1,
};

TEST(RetouchPipeline, WithoutFacesOnlyTheStepsThatNeedNoFaceChangeThePhoto)
{
    const cv::Mat photo = texturedImage(200, 100);
    Adjustments edits = kFaceEdits.copyWith({.bgSaturation = -1});
    const cv::Mat out = AiRetouch::apply(photo.clone(), edits, splitAnalysis(Segment::background, Segment::faceSkin));

    // The reference has the saturation edit alone. Identical pixels mean that the face fields
    // added nothing, not even a rounding difference.
    const cv::Mat backgroundOnly = AiRetouch::apply(photo.clone(), Adjustments{.bgSaturation = -1},
                                                    splitAnalysis(Segment::background, Segment::faceSkin));
    EXPECT_TRUE(samePixels(out, backgroundOnly));
    // Starts 10 pixels right of the middle, past the transition between the two segments.
    const cv::Rect person(110, 0, 90, 100);
    EXPECT_TRUE(samePixels(out(person), photo(person)));
    // Equal channels show that the background step did run; otherwise two untouched photos would
    // pass the comparison above.
    const cv::Vec3b grey = pixel(out, 40, 50);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);

    // The same fields do change the face of a photo that has one.
    const Face face = faceIn(0.6, 0.1, 0.3, 0.8);
    // The face box spans x 120 to 180 and y 10 to 90, inside `person`. This guards the equality
    // above against passing merely because the fields have no effect anywhere.
    const cv::Mat withFace =
        AiRetouch::apply(photo.clone(), edits, splitAnalysis(Segment::background, Segment::faceSkin, {face}));
    EXPECT_FALSE(samePixels(withFace(person), photo(person)));
}

TEST(RetouchPipeline, BlemishesAreRemovedWithoutFaces)
{
    const cv::Vec3b skin(150, 170, 200);
    cv::Mat photo = uniformImage(400, 400, skin);
    // Covers 199 to 201 both ways, so (200, 200) is its centre. The spot is 90, 100 and 110 levels
    // darker than the skin in blue, green and red.
    photo(cv::Rect(199, 199, 3, 3)).setTo(cv::Scalar(60, 70, 90));

    const cv::Mat out =
        AiRetouch::apply(std::move(photo), Adjustments{.blemish = 1}, uniformAnalysis({{Segment::faceSkin, 1}}));

    const cv::Vec3b spot = pixel(out, 200, 200);
    // The repair need not hit the skin colour exactly, but 12 levels is far less than the original
    // difference of at least 90.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(spot[c], skin[c], 12) << "channel " << c;
    EXPECT_EQ(pixel(out, 50, 50), skin);
}

struct NarrowingCase {
    const char *name;
    // One x, y pair in fractions of the photo for a picked face; an empty list means all faces.
    // (0.25, 0.45) is the centre of the first box: 0.1 + 0.3 / 2 and 0.2 + 0.5 / 2.
    QList<double> faceTargets;
    // Expected green level at the eye: 171 where the face is retouched, 150 where it is left
    // alone.
    uchar firstEye;
    uchar secondEye;
};

class FaceTargets : public ::testing::TestWithParam<NarrowingCase> {};

// Through the render pipeline with the real hook: eyes of 150 brighten to
// 150 + 0.85 x (150 x 1.22 - 8 - 150) = 171.25 at the centre of the eye mask.
TEST_P(FaceTargets, NarrowTheRetouchToThePickedFaces)
{
    const NarrowingCase &c = GetParam();
    const Face first = faceIn(0.1, 0.2, 0.3, 0.5);
    const Face second = faceIn(0.6, 0.2, 0.3, 0.5);
    const PhotoAnalysis analysis = uniformAnalysis({{Segment::faceSkin, 1}}, {first, second});
    const Adjustments edit{.faceTargets = c.faceTargets, .eyeBrighten = 1};

    const cv::Mat out = EditorEngine::apply(uniformImage(400, 200, cv::Vec3b::all(150)), edit, &analysis,
                                            RenderOptions{.portrait = portraitSteps()});

    // Right eyes at (x + 0.3 w, y + 0.4 h) of each box.
    EXPECT_NEAR(pixel(out, 76, 80)[1], c.firstEye, 1);
    EXPECT_NEAR(pixel(out, 276, 80)[1], c.secondEye, 1);
    // Both boxes end at y = 140, so this point lies below the faces and keeps its colour in each
    // case.
    EXPECT_EQ(pixel(out, 200, 190), cv::Vec3b::all(150));
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceTargets,
                         ::testing::Values(NarrowingCase{"everyFace", {}, 171, 171},
                                           NarrowingCase{"firstPicked", {0.25, 0.45}, 171, 150},
                                           NarrowingCase{"secondPicked", {0.75, 0.45}, 150, 171}),
                         CaseName());

TEST(PortraitHook, ColourMatchesThroughTheRenderPipeline)
{
    // Mean and deviation in turn for L, a and b. The input is one flat grey with no spread to
    // scale, so the match can only shift it, here up to L = 60.
    const QList<double> stats{60, 5, 0, 5, 0, 5};
    // No analysis is passed: the colour match works without faces or segments.
    const cv::Mat out = EditorEngine::apply(uniformImage(40, 30, cv::Vec3b::all(100)),
                                            Adjustments{.matchStats = stats, .matchStrength = 1}, nullptr,
                                            RenderOptions{.portrait = portraitSteps()});
    EXPECT_NEAR(SmartColor::labStats(out).meanL, 60, 0.5);
}

} // namespace
} // namespace lumivare::testing
