// The arithmetic around the networks, with fakes behind AiModels: the softmax rule, the face
// search size, soft masks, the main face and narrowing to picked faces.
#include "fake_ai_models.h"

#include "support/case_name.h"
#include "vision/photo_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The values sum to 1 like real probabilities, yet a softmax would still change them (0.3 becomes
// about 0.190, 0.1 about 0.155), so a check can tell whether one was applied.
constexpr std::array<float, 6> kCell = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.1f};

// Subtracting the largest value makes the biggest exponent exp(0) = 1, so nothing overflows; the
// common factor cancels in the division and the result is unchanged.
std::array<float, 6> softmaxOf(const std::array<float, 6> &v)
{
    std::array<float, 6> out{};
    double sum = 0;
    const float m = *std::max_element(v.begin(), v.end());
    for (float x : v)
        sum += std::exp(double(x) - m);
    for (int k = 0; k < 6; ++k)
        out[k] = float(std::exp(double(v[k]) - m) / sum);
    return out;
}

// Calls the function once for each of the 256 x 256 cells and spreads its six answers over six
// row-major planes: row 2, column 3 lands at index 2 * 256 + 3 = 515.
PhotoAnalysis::Planes planesOf(const std::function<std::array<float, 6>(int row, int column)> &values)
{
    std::array<std::shared_ptr<PhotoAnalysis::Plane>, 6> planes;
    for (auto &p : planes)
        p = std::make_shared<PhotoAnalysis::Plane>(PhotoAnalysis::kPlaneCells);
    for (int row = 0; row < 256; ++row)
        for (int column = 0; column < 256; ++column) {
            const auto v = values(row, column);
            for (int k = 0; k < 6; ++k)
                (*planes[k])[row * 256 + column] = v[k];
        }
    PhotoAnalysis::Planes result;
    // Hands over the pointers, so the filled buffers are shared and not copied.
    for (int k = 0; k < 6; ++k)
        result[k] = planes[k];
    return result;
}

// The box is in fractions of the image. Only the first two landmarks are set: for faceAt(0.05,
// 0.1, 0.1, 0.1) they are (0.08, 0.14) and (0.12, 0.14).
Face faceAt(double x, double y, double w, double h)
{
    Face f{x, y, w, h, {}};
    f.landmarks[0] = {x + 0.3 * w, y + 0.4 * h};
    f.landmarks[1] = {x + 0.7 * w, y + 0.4 * h};
    return f;
}

struct SoftmaxCase {
    const char *name;
    float special; // placed in one cell, far from the cell that is checked
    bool normalised;
};

class SoftmaxRule : public ::testing::TestWithParam<SoftmaxCase> {};

// The special value sits in the last cell and the check reads the first one, which proves that the
// choice is made for the whole output and not cell by cell.
TEST_P(SoftmaxRule, OneOutOfRangeValueNormalisesEveryCell)
{
    FakeAiModels models;
    models.segmenterOutput = segmenterOutputOf([&](int row, int column) {
        std::array<float, 6> v = kCell;
        if (row == 255 && column == 255)
            v[0] = GetParam().special;
        return v;
    });
    const cv::Mat image(100, 150, CV_8UC3, cv::Scalar(10, 20, 30));
    const PhotoAnalysis analysis = PhotoAnalysis::analyze(image, models);

    ASSERT_EQ(models.segmenterInputShapes.size(), 1u);
    // One image, 256 rows, 256 columns, channels last, whatever the size of the photo (here 150 x
    // 100).
    EXPECT_EQ(models.segmenterInputShapes[0], (std::vector<int>{1, 256, 256, 3}));
    const std::array<float, 6> expected = GetParam().normalised ? softmaxOf(kCell) : kCell;
    for (Segment s : kAllSegments)
        EXPECT_FLOAT_EQ(analysis.plane(s)[0], expected[int(s)]) << segmentText(s).toStdString();
}

// The cases pin the limits: above 1 there is a small margin, crossed between 1.0001 and 1.0002,
// while below 0 even -0.0001 triggers the softmax.
INSTANTIATE_TEST_SUITE_P(Cases, SoftmaxRule,
                         ::testing::Values(SoftmaxCase{"zero", 0.0f, false}, SoftmaxCase{"one", 1.0f, false},
                                           SoftmaxCase{"justAboveOne", 1.0001f, false},
                                           SoftmaxCase{"aboveTheMargin", 1.0002f, true},
                                           SoftmaxCase{"belowZero", -0.0001f, true}),
                         CaseName());

struct SearchCase {
    cv::Size image;
    cv::Size searched;
};

class FaceSearchSize : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FaceSearchSize, TheLongSideIsAtMost640AndFacesComeBackAsFractions)
{
    const auto [imageSize, searched] = GetParam();
    FakeAiModels models;
    // A box and landmarks at known pixels of the searched image.
    const float W = searched.width, H = searched.height;
    // In pixels of the searched image, as a detector answers: for 640 x 480 the box is at (320,
    // 120) and measures 64 x 96. The second landmark pair is the left eye.
    models.detector.rows = detectionRow(
        0.5f * W, 0.25f * H, 0.1f * W, 0.2f * H,
        {0.52f * W, 0.3f * H, 0.58f * W, 0.3f * H, 0.55f * W, 0.35f * H, 0.53f * W, 0.4f * H, 0.57f * W, 0.4f * H});
    const cv::Mat image(imageSize, CV_8UC3, cv::Scalar(50, 60, 70));
    const std::vector<Face> faces = PhotoAnalysis::detectFaces(image, models);

    ASSERT_EQ(models.detector.calls.size(), 1u);
    const auto &call = models.detector.calls[0];
    EXPECT_EQ(call.imageSize, searched);
    EXPECT_EQ(call.inputSize, searched);
    if (searched == imageSize) {
        // The same data pointer means that neither a resize nor a copy took place.
        EXPECT_EQ(call.data, image.data) << "an image within 640 pixels is searched as it is";
    }
    ASSERT_EQ(faces.size(), 1u);
    // The fractions come from dividing by the searched size: 320 / 640 = 0.5. Dividing by the
    // original width of 4000 would give 0.08.
    EXPECT_NEAR(faces[0].x, 0.5, 1e-6);
    EXPECT_NEAR(faces[0].y, 0.25, 1e-6);
    EXPECT_NEAR(faces[0].w, 0.1, 1e-6);
    EXPECT_NEAR(faces[0].h, 0.2, 1e-6);
    EXPECT_NEAR(faces[0].landmark(FaceLandmark::leftEye).x, 0.58, 1e-6);
    EXPECT_NEAR(faces[0].landmark(FaceLandmark::mouthLeft).y, 0.4, 1e-6);
}

// The shorter side is rounded: 333 * 640 / 1001 = 212.9 gives 213, and 300 * 640 / 2000 gives 96.
// The 300 x 200 image shows that small ones are not enlarged.
INSTANTIATE_TEST_SUITE_P(Sizes, FaceSearchSize,
                         ::testing::Values(SearchCase{{640, 480}, {640, 480}}, SearchCase{{4000, 3000}, {640, 480}},
                                           SearchCase{{1001, 333}, {640, 213}}, SearchCase{{300, 2000}, {96, 640}},
                                           SearchCase{{300, 200}, {300, 200}}));

TEST(FaceList, NoDetectionsGiveNoFacesAndNoMainFace)
{
    FakeAiModels models;
    // analyze runs the segmenter as well, so it needs an output even though only the faces are
    // checked.
    models.segmenterOutput = segmenterOutputOf([](int, int) { return kCell; });
    const PhotoAnalysis analysis = PhotoAnalysis::analyze(cv::Mat(64, 64, CV_8UC3, cv::Scalar(0)), models);
    EXPECT_TRUE(analysis.faces().empty());
    EXPECT_FALSE(analysis.mainFace().has_value());
}

TEST(FaceList, TheMainFaceIsTheLargestAndTheFirstOfEquals)
{
    const auto planes = planesOf([](int, int) { return kCell; });
    // The areas are 0.01, 0.03 and 0.03: wide and tall tie, so whichever of them comes first in
    // the list must win.
    const Face small = faceAt(0.1, 0.1, 0.1, 0.1), wide = faceAt(0.4, 0.1, 0.3, 0.1), tall = faceAt(0.7, 0.1, 0.1, 0.3);
    EXPECT_EQ(PhotoAnalysis(planes, {small, wide, tall}).mainFace(), wide);
    EXPECT_EQ(PhotoAnalysis(planes, {tall, small, wide}).mainFace(), tall);
    EXPECT_EQ(PhotoAnalysis(planes, {small, faceAt(0.5, 0.5, 0.2, 0.2)}).mainFace(), faceAt(0.5, 0.5, 0.2, 0.2));
}

TEST(SoftMask, SumsTheChosenPlanesAndFeathersByTheLongerSide)
{
    // Hair in the left half, face skin in the right half, background 0.25 everywhere.
    const PhotoAnalysis analysis(planesOf([](int, int column) {
                                     const float hair = column < 128 ? 0.75f : 0.0f;
                                     return std::array<float, 6>{0.25f, hair, 0, 0.75f - hair, 0, 0};
                                 }),
                                 std::vector<Face>{});
    // The six planes sum to 1 in every cell, so neither the resize nor the default feather may
    // change that, not even at the image borders.
    const cv::Mat everything = analysis.mask({kAllSegments.begin(), kAllSegments.end()}, 100, 40);
    double lo, hi;
    cv::minMaxLoc(everything, &lo, &hi);
    EXPECT_NEAR(lo, 1.0, 1e-5);
    EXPECT_NEAR(hi, 1.0, 1e-5);

    // 64 pixels: the edge between columns 31 and 32 stays sharp without feather, and also at
    // the default feather (sigma 0.256 is below half a pixel).
    for (double feather : {0.0, 0.004}) {
        // Each pixel spans four cells: pixel 31 covers cells 124 to 127 and pixel 32 starts at
        // cell 128, exactly on the edge.
        const cv::Mat hair = analysis.mask({Segment::hair}, 64, 64, feather);
        ASSERT_EQ(hair.type(), CV_32FC1);
        ASSERT_EQ(hair.size(), cv::Size(64, 64));
        EXPECT_FLOAT_EQ(hair.at<float>(10, 31), 0.75f);
        EXPECT_FLOAT_EQ(hair.at<float>(10, 32), 0.0f);
    }
    // Sigma is now 0.01 * 64 = 0.64, above half a pixel, so the two sides mix.
    const cv::Mat soft = analysis.mask({Segment::hair}, 64, 64, 0.01);
    EXPECT_LT(soft.at<float>(10, 31), 0.74f);
    EXPECT_GT(soft.at<float>(10, 32), 0.01f);
}

TEST(SoftMask, TheBlurKernelReachesThreeSigmas)
{
    // 6000 pixels wide: sigma 24, kernel 145 x 145 (72 pixels each way). The resized edge runs
    // from column 2988 to 3011: 73 pixels away nothing changes, 40 pixels away the blur is felt.
    const PhotoAnalysis analysis(planesOf([](int, int column) {
                                     const float hair = column < 128 ? 1.0f : 0.0f;
                                     return std::array<float, 6>{1 - hair, hair, 0, 0, 0, 0};
                                 }),
                                 std::vector<Face>{});
    const cv::Mat sharp = analysis.mask({Segment::hair}, 6000, 8, 0);
    // Confirms where the ramp begins, because the columns checked below are counted from it.
    ASSERT_FLOAT_EQ(sharp.at<float>(4, 2987), 1.0f);
    ASSERT_LT(sharp.at<float>(4, 2988), 1.0f);
    const cv::Mat feathered = analysis.mask({Segment::hair}, 6000, 8);
    // Column 2915 plus 72 reaches 2987, the last column still at 1. Column 2948 reaches 3020 and
    // takes in the whole ramp.
    EXPECT_NEAR(feathered.at<float>(4, 2988 - 73), 1.0f, 1e-5);
    EXPECT_LT(feathered.at<float>(4, 2988 - 40), 0.999f);
    EXPECT_NEAR(feathered.at<float>(4, 3011 + 73), 0.0f, 1e-5);
    EXPECT_GT(feathered.at<float>(4, 3011 + 40), 0.001f);
}

// Three people side by side; hair 0.5 and background 0.5 everywhere.
class OnlyPicked : public ::testing::Test {
protected:
    // The faces must stay declared before the analysis, which copies them: members are initialised
    // in the order of declaration.
    const Face a = faceAt(0.05, 0.1, 0.1, 0.1), b = faceAt(0.45, 0.1, 0.1, 0.1), c = faceAt(0.85, 0.1, 0.1, 0.1);
    const PhotoAnalysis analysis{planesOf([](int, int) { return std::array<float, 6>{0.5f, 0.5f, 0, 0, 0, 0}; }),
                                 {a, b, c}};

    // Comparing the address of the face list asks for shared state, so an equal copy would not
    // pass.
    static bool same(const PhotoAnalysis &x, const PhotoAnalysis &y)
    {
        return x.planes() == y.planes() && &x.faces() == &y.faces();
    }
    // Turns fractions into a cell: (0.1, 0.25) is column 25, row 64. Both must stay below 1, or
    // the index leaves its row or the plane.
    static float cell(const PhotoAnalysis &x, Segment s, double fx, double fy)
    {
        return x.plane(s)[int(fy * 256) * 256 + int(fx * 256)];
    }
};

TEST_F(OnlyPicked, AnswersTheSameAnalysisWhenNothingOrEverythingIsPicked)
{
    // Points are a flat list of x, y pairs in fractions of the image.
    const QList<double> cases[] = {
        {},
        {0.1},                             // half a point
        {0.5, 0.9},                        // below every face: d far above 1
        {0.21, 0.15},                      // just over one face width right of a's centre
        {0.1, 0.15, 0.5, 0.15, 0.9, 0.15}, // all three
    };
    for (const QList<double> &points : cases)
        EXPECT_TRUE(same(analysis.only(points), analysis)) << points.size() << " numbers";

    // With a single face, picking it is picking everything.
    const PhotoAnalysis single(analysis.planes(), {a});
    EXPECT_TRUE(same(single.only({0.1, 0.15}), single));
}

TEST_F(OnlyPicked, KeepsThePickedFacesInOrderAndFadesTheOthersPeople)
{
    // The pairs hit c first and then a, and the unpaired 0.3 is dropped; the result still lists a
    // before c, as the analysis does.
    const PhotoAnalysis narrowed = analysis.only({0.9, 0.16, 0.12, 0.14, 0.3});
    EXPECT_EQ(narrowed.faces(), (std::vector<Face>{a, c}));
    EXPECT_EQ(narrowed.planes()[int(Segment::background)], analysis.planes()[int(Segment::background)]);
    EXPECT_EQ(narrowed.planes()[int(Segment::other)], analysis.planes()[int(Segment::other)]);
    // The ellipses are centred one and a half face heights below the top of each box.
    EXPECT_FLOAT_EQ(cell(narrowed, Segment::hair, 0.1, 0.25), 0.5f);
    // Far below c's ellipse centre at (0.9, 0.25), but still counted as c's, so the hair keeps its
    // full value.
    EXPECT_FLOAT_EQ(cell(narrowed, Segment::hair, 0.9, 0.6), 0.5f);
    // The centre of b's ellipse: b is not picked, so the hair goes to zero, while the background
    // there stays.
    EXPECT_FLOAT_EQ(cell(narrowed, Segment::hair, 0.5, 0.25), 0.0f);
    EXPECT_FLOAT_EQ(cell(narrowed, Segment::background, 0.5, 0.25), 0.5f);
    // Across the border between a's and b's people the ownership is smoothed over 9 cells.
    const float border = cell(narrowed, Segment::hair, 0.3, 0.25);
    // x = 0.3 lies midway between the centres of a (0.1) and b (0.5), so the value falls between
    // kept and removed.
    EXPECT_GT(border, 0.0f);
    EXPECT_LT(border, 0.5f);

    const PhotoAnalysis oddTail = analysis.only({0.5, 0.15, 0.9});
    EXPECT_EQ(oddTail.faces(), std::vector<Face>{b});
}

} // namespace
