// Every routine driven by faces changes a portrait with a face and leaves it alone without one.
#include "retouch_fixtures.h"

#include "support/case_name.h"
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/face_shape.h"
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/skin.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <functional>
#include <optional>

namespace lumivare::testing {
namespace {

constexpr int kSide = 200;

// A light, textured portrait with red pupils at the eyes of faceIn(0.25, 0.2, 0.5, 0.5).
cv::Mat portrait()
{
    cv::Mat image = texturedImage(kSide, kSide);
    // BGR, so red is 200 against 60 in the other channels. This gives the red-eye routine
    // something to remove at both eyes.
    for (const cv::Point eye : {cv::Point(80, 80), cv::Point(120, 80)})
        cv::circle(image, eye, 8, cv::Scalar(60, 60, 200), cv::FILLED);
    return image;
}

// A mask routine seen the way the retouch uses it: the image brightened through the mask.
cv::Mat throughMask(const cv::Mat &image, const std::optional<cv::Mat> &mask)
{
    // An absent mask counts as no change, so routines that return no mask without a face can share
    // the test with those that return an image.
    if (!mask)
        return image.clone();
    // The blend runs on floats and is converted back to bytes at the end. Where the mask is 0 the
    // pixel must come back exactly, because the test compares without tolerance.
    cv::Mat work;
    image.convertTo(work, CV_32FC3);
    const cv::Mat white(image.size(), CV_32FC3, cv::Scalar::all(255));
    cv::Mat out;
    RetouchSurfaces::blend(work, white, *mask).convertTo(out, CV_8UC3);
    return out;
}

using Routine = std::function<cv::Mat(const cv::Mat &image, const std::vector<Face> &faces)>;

// Gives routines that edit their argument the same form as those returning a new image. The clone
// is needed because copying a cv::Mat shares its pixels, so editing a plain copy would change the
// input as well.
cv::Mat inPlace(const cv::Mat &image, const std::function<void(cv::Mat &)> &edit)
{
    cv::Mat copy = image.clone();
    edit(copy);
    return copy;
}

struct FaceDrivenCase {
    const char *name;
    Routine run;
};

// Every line strength is at its full value of 1, so the region routines that take these
// adjustments have something to draw once there is a face.
const Adjustments kAllLines{
    .eyeBags = 1, .foreheadWrinkle = 1, .eyeWrinkle = 1, .nasolabial = 1, .neckLines = 1, .lipLines = 1};

// Each entry adapts one routine to the Routine signature, with its strengths at 1. A new routine
// driven by faces only needs a line here: the suite below runs over the whole array. Masks go
// through throughMask and in-place edits through inPlace.
const FaceDrivenCase kFaceDriven[] = {
    {"slimFaces", [](const cv::Mat &i, const std::vector<Face> &f) { return FaceShape::slimFaces(i, f, 1); }},
    {"shapeFaces",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return FaceShape::shapeFaces(i, f, Adjustments{.noseSlim = 1, .cheekPlump = 1, .smile = 1, .doubleChin = 1});
     }},
    {"enlargeEyes", [](const cv::Mat &i, const std::vector<Face> &f) { return EyesTeeth::enlargeEyes(i, f, 1); }},
    {"removeRedEye",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return inPlace(i, [&](cv::Mat &m) { EyesTeeth::removeRedEye(m, f, 1); });
     }},
    {"whitenEyes",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return inPlace(i, [&](cv::Mat &m) { EyesTeeth::whitenEyes(m, f, 1); });
     }},
    {"whitenTeeth",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return inPlace(i, [&](cv::Mat &m) { EyesTeeth::whitenTeeth(m, f, 1); });
     }},
    {"catchlights",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return inPlace(i, [&](cv::Mat &m) { EyesTeeth::addCatchlights(m, f, Adjustments{.catchlight = 1}); });
     }},
    {"faceRegions",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return throughMask(i, Skin::faceRegions(f, kAllLines, i.cols, i.rows));
     }},
    {"eyeMask", [](const cv::Mat &i,
                   const std::vector<Face> &f) { return throughMask(i, EyesTeeth::eyeMask(f, i.cols, i.rows)); }},
    {"lineRegions",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         return throughMask(i, Skin::lineRegions(f, kAllLines, i.cols, i.rows, false));
     }},
    {"stubbleRegions",
     [](const cv::Mat &i, const std::vector<Face> &f) {
         // The same call as the entry above except for the last flag, so both variants of
         // lineRegions are covered.
         return throughMask(i, Skin::lineRegions(f, kAllLines, i.cols, i.rows, true));
     }},
};

class FaceDriven : public ::testing::TestWithParam<FaceDrivenCase> {};

// Runs the routine twice on one image, with a face whose eyes lie on the painted pupils and with
// an empty list.
TEST_P(FaceDriven, ChangesThePortraitOnlyWhenThereIsAFace)
{
    const cv::Mat image = portrait();
    // A deep copy, since a plain cv::Mat copy would share the pixels and hide a routine that
    // writes to its input.
    const cv::Mat before = image.clone();

    const cv::Mat withFace = GetParam().run(image, {faceIn(0.25, 0.2, 0.5, 0.5)});
    const cv::Mat withoutFace = GetParam().run(image, {});

    EXPECT_TRUE(samePixels(image, before)) << "the input was changed";
    EXPECT_FALSE(samePixels(withFace, image));
    EXPECT_TRUE(samePixels(withoutFace, image));
}

INSTANTIATE_TEST_SUITE_P(Routines, FaceDriven, ::testing::ValuesIn(kFaceDriven), CaseName());

// Two separate reasons give no mask: no faces, even at full strengths, or a face whose only
// strength is negative. eyeMask differs in that it returns a plain image, so for no faces it has
// to be all zeros instead of absent.
TEST(FaceMasks, AreAbsentWithoutFacesOrWithoutStrengths)
{
    EXPECT_FALSE(Skin::faceRegions({}, kAllLines, 50, 40).has_value());
    EXPECT_FALSE(Skin::faceRegions({faceIn(0.2, 0.2, 0.5, 0.5)}, Adjustments{.eyeBags = -1}, 50, 40).has_value());
    EXPECT_FALSE(Skin::lineRegions({}, kAllLines, 50, 40, true).has_value());
    EXPECT_EQ(cv::countNonZero(EyesTeeth::eyeMask({}, 50, 40)), 0);
}

} // namespace
} // namespace lumivare::testing
