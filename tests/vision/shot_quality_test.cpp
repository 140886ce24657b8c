// The shot quality check: blur measures, eye openness and the thresholds of each issue.
#include "vision/photo_analysis.h"
#include "vision/shot_quality.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <random>

using namespace lumivare;

namespace {

using Issues = std::set<QualityIssue>;

PhotoAnalysis::Planes emptyPlanes()
{
    PhotoAnalysis::Planes planes;
    for (auto &p : planes)
        p = std::make_shared<PhotoAnalysis::Plane>(PhotoAnalysis::kPlaneCells, 0.0f);
    return planes;
}

// A scene of 16 x 16 pixel blocks of random grey in lo..hi: crisp edges in every direction.
cv::Mat blocks(cv::Size size, int lo, int hi, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(lo, hi);
    cv::Mat small((size.height + 15) / 16, (size.width + 15) / 16, CV_8UC1);
    for (int y = 0; y < small.rows; ++y)
        for (int x = 0; x < small.cols; ++x)
            small.at<uchar>(y, x) = uchar(value(random));
    cv::Mat big, grey;
    cv::resize(small, big, cv::Size(small.cols * 16, small.rows * 16), 0, 0, cv::INTER_NEAREST);
    cv::cvtColor(big(cv::Rect(cv::Point(), size)), grey, cv::COLOR_GRAY2BGR);
    return grey;
}

std::vector<std::uint8_t> bytesOf(const cv::Mat &grey)
{
    return std::vector<std::uint8_t>(grey.datastart, grey.dataend);
}

struct BlurCase {
    const char *name;
    cv::Mat grey;
    std::array<double, 4> expected;
};

TEST(DirectionalBlur, ACrispEdgeKeepsANinthAlongItAndAFlatImageCountsAsBlurred)
{
    cv::Mat vertical(20, 24, CV_8UC1, cv::Scalar(0)), horizontal(24, 20, CV_8UC1, cv::Scalar(0));
    vertical.colRange(12, 24).setTo(255);
    horizontal.rowRange(12, 24).setTo(255);
    const BlurCase cases[] = {
        {"vertical edge", vertical, {1.0 / 9, 1.0, 1.0 / 9, 1.0 / 9}},
        {"horizontal edge", horizontal, {1.0, 1.0 / 9, 1.0 / 9, 1.0 / 9}},
        {"flat", cv::Mat(20, 20, CV_8UC1, cv::Scalar(90)), {1, 1, 1, 1}},
        {"too small to measure", cv::Mat(9, 9, CV_8UC1, cv::Scalar(0)), {1, 1, 1, 1}},
    };
    for (const BlurCase &c : cases) {
        const auto values = ShotQuality::directionalBlur(bytesOf(c.grey), c.grey.cols, c.grey.rows);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-12) << c.name << ", direction " << i;
    }
}

struct WholeImageCase {
    const char *name;
    cv::Mat image;
    Issues expected;
};

cv::Mat blurred(const cv::Mat &image, cv::Size kernel)
{
    cv::Mat out;
    cv::blur(image, out, kernel);
    return out;
}

cv::Mat gaussian(const cv::Mat &image, double sigma)
{
    cv::Mat out;
    cv::GaussianBlur(image, out, cv::Size(0, 0), sigma);
    return out;
}

// Bright blocks: a share of them pure white, the others at `rest`.
cv::Mat bright(double whiteShare, int rest)
{
    cv::Mat image = blocks({640, 480}, 0, 99);
    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            grey.at<uchar>(y, x) =
                grey.at<uchar>(y, x) < whiteShare * 100 ? 255 : uchar(rest + grey.at<uchar>(y, x) % 20);
    cv::cvtColor(grey, image, cv::COLOR_GRAY2BGR);
    return image;
}

TEST(ShotQualityCheck, WithoutAnalysisTheWholeImageThresholdsApply)
{
    const cv::Mat scene = blocks({800, 600}, 40, 220);
    const WholeImageCase cases[] = {
        {"sharp and well exposed", scene, {}},
        {"out of focus", gaussian(scene, 6), {QualityIssue::blurry}},
        {"moved sideways", blurred(scene, {25, 1}), {QualityIssue::shake}},
        {"flat grey: no contrasty tile", cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(128)), {QualityIssue::blurry}},
        {"dark", blocks({800, 600}, 0, 90), {QualityIssue::underexposed}},
        {"clipped and bright", bright(0.4, 205), {QualityIssue::overexposed}},
        {"clipped but not bright enough", bright(0.35, 130), {}},
        {"bright but not clipped enough", bright(0.25, 225), {}},
    };
    for (const WholeImageCase &c : cases)
        EXPECT_EQ(ShotQuality::check(c.image, nullptr).issues, c.expected) << c.name;
}

// A 400 x 256 grey picture with one face whose eyes are 100 pixels apart at (150, 128) and
// (250, 128): one patch pixel is one picture pixel, and patch row v is picture row 112 + v.
class EyeTest : public ::testing::Test {
protected:
    static Face face(double eyeDistance = 100, double boxWidth = 0.5)
    {
        Face f{0.25, 0.25, boxWidth, 0.5, {}};
        f.landmarks[0] = {0.375, 0.5};
        f.landmarks[1] = {0.375 + eyeDistance / 400.0, 0.5};
        return f;
    }
    // Dark bands of the given heights (in rows, centred on the eye line) across each eye.
    static cv::Mat picture(int rightBand, int leftBand, int background = 200, int dark = 20)
    {
        cv::Mat grey(256, 400, CV_8UC1, cv::Scalar(background));
        for (auto [x, rows] : {std::pair{150, rightBand}, std::pair{250, leftBand}}) {
            if (rows > 0)
                grey(cv::Rect(x - 30, 128 - 3, 60, rows)).setTo(dark);
        }
        return grey;
    }
};

TEST_F(EyeTest, OpennessIsTheHeightOfTheDarkBandOfTheMoreOpenEye)
{
    struct Case {
        const char *name;
        cv::Mat grey;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"six rows", picture(6, 6), 0.06},
        {"seven rows", picture(7, 7), 0.07},
        {"the more open eye counts", picture(6, 9), 0.09},
        {"no dark band", picture(0, 0), 1.0},
        {"a very dark patch", picture(6, 6, 35, 0), 1.0},
    };
    for (const Case &c : cases) {
        const std::optional<double> openness = ShotQuality::eyeOpenness(c.grey, face());
        ASSERT_TRUE(openness.has_value()) << c.name;
        EXPECT_NEAR(*openness, *c.expected, 1e-12) << c.name;
    }
    EXPECT_FALSE(ShotQuality::eyeOpenness(picture(6, 6), face(27)).has_value()) << "eyes 27 pixels apart";
    EXPECT_TRUE(ShotQuality::eyeOpenness(picture(6, 6), face(28, 0.2)).has_value()) << "eyes 28 pixels apart";
    EXPECT_FALSE(ShotQuality::eyeOpenness(picture(6, 6), face(50, 0.5)).has_value()) << "eyes close for the box";
}

TEST_F(EyeTest, ClosedEyesAreReportedOnlyWithAnAnalysis)
{
    cv::Mat closed, open;
    cv::cvtColor(picture(6, 6), closed, cv::COLOR_GRAY2BGR);
    cv::cvtColor(picture(6, 7), open, cv::COLOR_GRAY2BGR);
    const PhotoAnalysis analysis(emptyPlanes(), {face()});
    EXPECT_TRUE(ShotQuality::check(closed, &analysis).issues.contains(QualityIssue::eyesClosed));
    EXPECT_FALSE(ShotQuality::check(open, &analysis).issues.contains(QualityIssue::eyesClosed));
    EXPECT_FALSE(ShotQuality::check(closed, nullptr).issues.contains(QualityIssue::eyesClosed));
    // The least open face decides, not the main one: here the larger face's eye line runs through
    // a plain part of the picture.
    Face plain = face();
    plain.w = 0.6;
    plain.landmarks[0].y = plain.landmarks[1].y = 0.9;
    const PhotoAnalysis two(emptyPlanes(), {plain, face()});
    EXPECT_TRUE(ShotQuality::check(closed, &two).issues.contains(QualityIssue::eyesClosed));
}

// A face box of the given width in pixels on a 512 x 300 photo.
class FaceExposureTest : public ::testing::Test {
protected:
    static Face box(double widthPixels)
    {
        Face f{0.3, 0.2, widthPixels / 512.0, 0.5, {}};
        f.landmarks[0] = {0.31, 0.3};
        f.landmarks[1] = {0.33, 0.3}; // 10 pixels apart: never judged for closed eyes
        return f;
    }
};

TEST_F(FaceExposureTest, SmallFacesAreIgnoredAndAFaceUsesItsOwnThresholds)
{
    // Crisp blocks around a mean of 50: too dark for a face (62), not for a whole photo (47).
    const cv::Mat photo = blocks({512, 300}, 30, 70, 3);
    struct Case {
        double width;
        Issues expected;
    };
    for (const Case &c : {Case{47, {}}, Case{48, {QualityIssue::underexposed}}}) {
        const PhotoAnalysis analysis(emptyPlanes(), {box(c.width)});
        EXPECT_EQ(ShotQuality::check(photo, &analysis).issues, c.expected) << c.width << " pixels wide";
    }
}

TEST_F(FaceExposureTest, AFaceCanBeBothClippedAndDark)
{
    cv::Mat photo = blocks({512, 300}, 0, 40, 5);
    const Face f = box(200);
    // The inner face area: (x + 0.2 w, y + 0.15 h, 0.6 w, 0.7 h).
    const cv::Rect inner(int(std::lround((f.x + 0.2 * f.w) * 512)), int(std::lround((f.y + 0.15 * f.h) * 300)),
                         int(std::lround(0.6 * f.w * 512)), int(std::lround(0.7 * f.h * 300)));
    // 15 % of the inner area blown out, the rest at 20: mean about 55.
    const cv::Rect blown(inner.x, inner.y, inner.width, int(inner.height * 0.15) + 1);
    photo(blown).setTo(cv::Scalar::all(255));
    const PhotoAnalysis analysis(emptyPlanes(), {f});
    const Issues issues = ShotQuality::check(photo, &analysis).issues;
    EXPECT_TRUE(issues.contains(QualityIssue::overexposed));
    EXPECT_TRUE(issues.contains(QualityIssue::underexposed));
}

TEST(QualityIssueText, NamesLabelsAndTextForms)
{
    EXPECT_EQ(qualityIssueName(QualityIssue::eyesClosed), "eyesClosed");
    EXPECT_EQ(qualityIssueText(QualityIssue::shake), "QualityIssue.shake");
    EXPECT_EQ(qualityIssueLabel(QualityIssue::overexposed), "Too bright");
    EXPECT_EQ(qualityIssueDescription(QualityIssue::underexposed), "The subject is underexposed");
    for (QualityIssue issue : kAllQualityIssues)
        EXPECT_EQ(qualityIssueFromName(qualityIssueName(issue)), issue);
    EXPECT_FALSE(qualityIssueFromName("QualityIssue.blurry").has_value());
}

} // namespace
