// Segmentation through a real ONNX network: the stand-in built at test time with the real
// network's input and output, so pre-processing, forward pass and post-processing all run.
#include "fake_ai_models.h"
#include "model_files.h"
#include "selfie_standin.h"

#include "vision/ai_models.h"
#include "vision/photo_analysis.h"

#include <QDir>
#include <QTemporaryDir>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The real segmenter of a models folder with a fake face detector (no faces).
class StandinModels : public FakeAiModels {
public:
    explicit StandinModels(const QString &folder) : files_(folder) {}
    cv::Mat runSegmenter(const cv::Mat &input) override { return files_.runSegmenter(input); }

private:
    OnnxModels files_;
};

class SegmentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        const QString problem = buildSelfieStandin(folder_.path() + "/selfie_multiclass.onnx");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    QTemporaryDir folder_;
};

double cellOf(const PhotoAnalysis &analysis, Segment segment, int row, int column)
{
    return analysis.plane(segment)[size_t(row) * PhotoAnalysis::kPlaneSide + column];
}

TEST_F(SegmentationTest, EachCellGetsTheClassesOfItsOwnColour)
{
    // Four quadrants (BGR): red, green / blue, black. Each of them has its own answer, so a
    // mixed-up layout, a swapped red and blue or a transposed plane shows at once.
    struct Quadrant {
        cv::Rect area;
        cv::Scalar bgr;
        int r, g, b;
        Segment expectedTop;
    };
    const Quadrant quadrants[] = {
        {{0, 0, 300, 200}, {0, 0, 255}, 255, 0, 0, Segment::faceSkin},
        {{300, 0, 300, 200}, {0, 255, 0}, 0, 255, 0, Segment::background},
        {{0, 200, 300, 200}, {255, 0, 0}, 0, 0, 255, Segment::clothes},
        {{300, 200, 300, 200}, {0, 0, 0}, 0, 0, 0, Segment::hair},
    };
    cv::Mat image(400, 600, CV_8UC3);
    for (const Quadrant &q : quadrants)
        image(q.area).setTo(q.bgr);

    StandinModels models(folder_.path());
    const PhotoAnalysis analysis = PhotoAnalysis::analyze(image, models);
    EXPECT_TRUE(analysis.faces().empty());
    ASSERT_EQ(models.detector.calls.size(), 1u);

    for (const Quadrant &q : quadrants) {
        // The middle of the quadrant, in plane cells.
        const int row = (q.area.y + q.area.height / 2) * 256 / 400;
        const int column = (q.area.x + q.area.width / 2) * 256 / 600;
        const std::array<double, 6> expected = standinClasses(q.r, q.g, q.b);
        double sum = 0;
        for (Segment s : kAllSegments) {
            EXPECT_NEAR(cellOf(analysis, s, row, column), expected[int(s)], 1e-5)
                << segmentText(s).toStdString() << " at " << row << ", " << column;
            sum += cellOf(analysis, s, row, column);
        }
        EXPECT_NEAR(sum, 1.0, 1e-5);
        const cv::Mat top = analysis.mask({q.expectedTop}, 600, 400, 0);
        EXPECT_GT(top.at<float>(q.area.y + q.area.height / 2, q.area.x + q.area.width / 2), 0.5f);
    }
}

TEST_F(SegmentationTest, RawScoresAreNormalisedExactlyLikeTheNetworksOwnSoftmax)
{
    const QString rawFolder = folder_.path() + "/raw";
    ASSERT_TRUE(QDir().mkpath(rawFolder));
    const QString problem = buildSelfieStandin(rawFolder + "/selfie_multiclass.onnx", true);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    // Every colour pair of a gradient, so that the whole range of scores is compared.
    cv::Mat image(256, 256, CV_8UC3);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(x), uchar(255 - y), uchar((x + y) / 2));

    StandinModels withSoftmax(folder_.path());
    StandinModels rawScores(rawFolder);
    const PhotoAnalysis expected = PhotoAnalysis::analyze(image, withSoftmax);
    const PhotoAnalysis actual = PhotoAnalysis::analyze(image, rawScores);
    for (Segment s : kAllSegments) {
        const PhotoAnalysis::Plane &a = actual.plane(s), &e = expected.plane(s);
        double worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, double(std::abs(a[i] - e[i])));
        EXPECT_LT(worst, 1e-5) << segmentText(s).toStdString();
    }
}

} // namespace
