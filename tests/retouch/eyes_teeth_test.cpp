// Eye and teeth colour rules, eye enlarging, catchlights and the elliptical patch editor.
#include "retouch_fixtures.h"

#include "support/case_name.h"
#include "vision/retouch/eyes_teeth.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumivare::testing {
namespace {

constexpr int kSide = 200;
// Eyes (80, 80) and (120, 80), mouth centre (100, 120) on a 200 x 200 image.
const Face kFace = faceIn(0.25, 0.2, 0.5, 0.5);

cv::Vec3b bgrOf(const Rgb &c)
{
    return cv::Vec3b(uchar(c.b), uchar(c.g), uchar(c.r));
}

struct ColourCase {
    const char *name;
    std::function<void(cv::Mat &, const std::vector<Face> &)> edit;
    cv::Point centre;
    Rgb before;
    Rgb after;
};

class ColourRules : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourRules, GiveTheColourAtTheCentreOfTheEllipse)
{
    const ColourCase &c = GetParam();
    cv::Mat image = uniformImage(kSide, kSide, bgrOf(c.before));
    c.edit(image, {kFace});
    EXPECT_EQ(at(image, c.centre.x, c.centre.y), bgrOf(c.after));
    EXPECT_EQ(at(image, 5, 5), bgrOf(c.before)); // far from every eye and mouth
}

const auto redEye = [](double s) {
    return [s](cv::Mat &m, const std::vector<Face> &f) { EyesTeeth::removeRedEye(m, f, s); };
};
const auto whitenEyes = [](cv::Mat &m, const std::vector<Face> &f) { EyesTeeth::whitenEyes(m, f, 1); };
const auto whitenTeeth = [](cv::Mat &m, const std::vector<Face> &f) { EyesTeeth::whitenTeeth(m, f, 1); };

INSTANTIATE_TEST_SUITE_P(
    Eyes, ColourRules,
    ::testing::Values(ColourCase{"redEye", redEye(1), {80, 80}, {200, 60, 60}, {60, 60, 60}},
                      ColourCase{"redEyeHalf", redEye(0.5), {120, 80}, {200, 60, 60}, {130, 60, 60}},
                      ColourCase{"notRedEnough", redEye(1), {80, 80}, {120, 100, 90}, {120, 100, 90}},
                      ColourCase{"eyeWhite", whitenEyes, {80, 80}, {200, 180, 150}, {178, 186, 180}},
                      ColourCase{"darkIris", whitenEyes, {80, 80}, {60, 50, 40}, {60, 50, 40}},
                      // k = 0.75 (red excess 30); blue 150 + 45 x 0.75 x 0.75 = 175.3 before the lift.
                      ColourCase{"teeth", whitenTeeth, {100, 120}, {200, 190, 150}, {204, 197, 183}},
                      ColourCase{"lips", whitenTeeth, {100, 120}, {200, 100, 100}, {200, 100, 100}}),
    CaseName());

TEST(WhitenTeeth, AnEightPixelMouthIsTheSmallest)
{
    Face narrow = kFace;
    narrow.landmarks[3] = {98.5 / kSide, 0.6};
    narrow.landmarks[4] = {101.5 / kSide, 0.6};
    cv::Mat image = uniformImage(kSide, kSide, bgrOf({200, 190, 150}));
    EyesTeeth::whitenTeeth(image, {narrow}, 1);
    // Radii 4.8 and 2.4 around (100, 120): column 103 lies inside, 105 outside.
    EXPECT_NE(at(image, 103, 119), bgrOf({200, 190, 150}));
    EXPECT_EQ(at(image, 105, 119), bgrOf({200, 190, 150}));
}

TEST(EnlargeEyes, MagnifiesTheEyeAndFadesOutAtTheRadius)
{
    const cv::Mat ramp = horizontalRamp(kSide, kSide);
    const cv::Mat out = EyesTeeth::enlargeEyes(ramp, {kFace}, 1);
    // R = 17 around (80, 80): a pixel 6 right of the centre samples 6 x 0.893 out.
    EXPECT_EQ(at(out, 80, 80)[0], 80);
    EXPECT_EQ(at(out, 86, 80)[0], 85);
    EXPECT_EQ(at(out, 90, 80)[0], 89);
    EXPECT_EQ(at(out, 98, 80)[0], 98);
    EXPECT_TRUE(samePixels(EyesTeeth::enlargeEyes(ramp, {kFace}, 0), ramp));
}

TEST(EnlargeEyes, AnEyeAtTheCornerIsStillMagnifiedInsideItsClippedBox)
{
    Face corner = kFace;
    corner.landmarks[0] = {0, 0};
    const cv::Mat out = EyesTeeth::enlargeEyes(horizontalRamp(kSide, kSide), {corner}, 1);
    EXPECT_EQ(at(out, 5, 0)[0], 4);
}

TEST(Catchlights, BrightenASpotUpAndLeftOfEachEye)
{
    // A face over a 400 x 400 image: spot radius 5.2 centred at (115.2, 155.2) for the eye at (120, 160).
    cv::Mat image = uniformImage(400, 400, cv::Vec3b::all(100));
    EyesTeeth::addCatchlights(image, {faceIn(0, 0, 1, 1)}, Adjustments{.catchlight = 1});
    EXPECT_EQ(at(image, 115, 155), cv::Vec3b::all(232));     // 85 % of the way to white
    EXPECT_EQ(at(image, 117, 155 + 3), cv::Vec3b::all(166)); // d2 = 0.6: half of it
    EXPECT_EQ(at(image, 115, 150), cv::Vec3b::all(130));
    EXPECT_EQ(at(image, 115, 149), cv::Vec3b::all(100)); // just outside the radius
    EXPECT_EQ(at(image, 120, 160), cv::Vec3b::all(100)); // the eye centre itself
    EXPECT_EQ(at(image, 275, 155), cv::Vec3b::all(232)); // the other eye, (280, 160)
}

TEST(EditXY, RoundsClampsAndSkipsPatchesNarrowerThanTwoPixels)
{
    cv::Mat image = uniformImage(20, 20, cv::Vec3b::all(50));
    int calls = 0;
    const EyesTeeth::PixelEdit edit = [&](const Rgb &, double, double, double) -> std::optional<Rgb> {
        ++calls;
        return Rgb{300, -5, 2.5};
    };
    EyesTeeth::editEllipse(image, -0.5, 10, 1, 3, edit); // one column left of the image: nothing
    EXPECT_EQ(calls, 0);
    EyesTeeth::editEllipse(image, 0.5, 10, 1, 3, edit); // two columns, of which one lies inside the ellipse
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(at(image, 0, 10), cv::Vec3b(3, 0, 255));
    EXPECT_EQ(at(image, 1, 10), cv::Vec3b::all(50));
}

TEST(Ramp, IsClampedLinear)
{
    EXPECT_EQ(EyesTeeth::ramp(-5, 0, 10), 0);
    EXPECT_EQ(EyesTeeth::ramp(2.5, 0, 10), 0.25);
    EXPECT_EQ(EyesTeeth::ramp(15, 0, 10), 1);
}

} // namespace
} // namespace lumivare::testing
