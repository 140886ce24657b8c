// The real model files: YuNet from ../shared/models, missing and broken files.
#include "model_files.h"

#include "base/errors.h"
#include "engine/pixels/cv_io.h"
#include "support/log_capture.h"
#include "vision/ai_models.h"
#include "vision/photo_analysis.h"

#include <QFile>
#include <QTemporaryDir>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Gives each test a temporary folder holding the face model alone, under the name the app looks
// for. The other networks are therefore missing on purpose, which the segmenter test relies on.
class FaceModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a checkout without the shared
        // models does not fail.
        if (sharedModelsFolder().isEmpty())
            GTEST_SKIP() << "../shared/models is not there: the real face detector cannot be tested";
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(copySharedModel(kSharedFaceModel, folder_.path(), kFaceModelFile));
    }

    // Answers an empty Mat when the test picture is absent; the tests assert on that before they
    // use it, so a missing picture fails rather than skips.
    cv::Mat photo(const char *name)
    {
        const QString path = sharedTestDataFile(name);
        if (path.isEmpty())
            return {};
        return cv_io::readImage(path.toStdString(), cv::IMREAD_COLOR);
    }

    QTemporaryDir folder_;
};

TEST_F(FaceModelTest, FindsTheOneFaceOfAPortraitAndNoneOnFruit)
{
    OnnxModels models(folder_.path());
    const cv::Mat portrait = photo("face-messi5.jpg");
    const cv::Mat fruit = photo("nofaces-fruits.jpg");
    ASSERT_FALSE(portrait.empty());
    ASSERT_FALSE(fruit.empty());

    const std::vector<Face> faces = PhotoAnalysis::detectFaces(portrait, models);
    ASSERT_EQ(faces.size(), 1u);
    const Face &face = faces[0];
    // Boxes are fractions of the picture, so the one face must take between 5 and 50 percent of
    // the width.
    EXPECT_GT(face.w, 0.05);
    EXPECT_LT(face.w, 0.5);
    // Landmarks use the same fractions as the box, and each one has to lie strictly inside it.
    for (const FacePoint &p : face.landmarks) {
        EXPECT_GT(p.x, face.x);
        EXPECT_LT(p.x, face.x + face.w);
        EXPECT_GT(p.y, face.y);
        EXPECT_LT(p.y, face.y + face.h);
    }
    // The person's right eye is on the left of the picture, above the mouth.
    EXPECT_LT(face.landmark(FaceLandmark::rightEye).x, face.landmark(FaceLandmark::leftEye).x);
    EXPECT_LT(face.landmark(FaceLandmark::rightEye).y, face.landmark(FaceLandmark::mouthRight).y);

    EXPECT_TRUE(PhotoAnalysis::detectFaces(fruit, models).empty());
}

TEST_F(FaceModelTest, OneDetectorServesEverySizeWithTheSameFractions)
{
    OnnxModels models(folder_.path());
    const cv::Mat portrait = photo("face-messi5.jpg");
    ASSERT_FALSE(portrait.empty());
    cv::Mat large;
    // Four times the width and height; the scale factors are 0 because the target size is given.
    cv::resize(portrait, large, portrait.size() * 4, 0, 0, cv::INTER_CUBIC);

    const std::vector<Face> small = PhotoAnalysis::detectFaces(portrait, models);
    const std::vector<Face> big = PhotoAnalysis::detectFaces(large, models);
    ASSERT_EQ(small.size(), 1u);
    ASSERT_EQ(big.size(), 1u);
    // The fractions should not depend on the resolution. The tolerance of 0.02 allows, for
    // example, 10 pixels on a side of 500.
    EXPECT_NEAR(big[0].x, small[0].x, 0.02);
    EXPECT_NEAR(big[0].y, small[0].y, 0.02);
    EXPECT_NEAR(big[0].w, small[0].w, 0.02);
    EXPECT_NEAR(big[0].h, small[0].h, 0.02);
    // After serving two other sizes, the detector must report the size asked for last.
    EXPECT_EQ(models.faceDetector(cv::Size(320, 200)).getInputSize(), cv::Size(320, 200));
}

TEST_F(FaceModelTest, AMissingSegmenterLeavesAnAnalysisOfTheFacesOnly)
{
    OnnxModels models(folder_.path());
    const cv::Mat portrait = photo("face-messi5.jpg");
    ASSERT_FALSE(portrait.empty());
    EXPECT_TRUE(models.installed(Network::faceDetector));
    EXPECT_FALSE(models.installed(Network::segmenter));
    EXPECT_FALSE(models.installed(Network::inpainter));

    // Capturing starts after the installed() checks, so only warnings from the analysis count.
    LogCapture log;
    const PhotoAnalysis analysis = PhotoAnalysis::analyze(portrait, models);
    EXPECT_FALSE(analysis.segmented());
    EXPECT_TRUE(analysis.facesSearched());
    EXPECT_EQ(analysis.faces().size(), 1u);
    // Without a segmentation there is nothing to build a mask from, and asking for one throws
    // instead of answering an empty mask.
    EXPECT_THROW(analysis.mask({Segment::faceSkin}, 8, 8), std::logic_error);
    // A warning here would mean that the analysis tried to load the segmenter although its file is
    // not installed.
    EXPECT_TRUE(log.warnings().isEmpty()) << "the segmenter was asked for: " << log.warnings().join("\n").toStdString();
}

TEST(AiModelsFiles, AMissingFileFailsAsUnavailableAndIsLoggedOnce)
{
    QTemporaryDir folder;
    OnnxModels models(folder.path());
    EXPECT_EQ(models.faceModelPath(), folder.path() + "/yunet.onnx");
    LogCapture log;
    const cv::Mat image(120, 160, CV_8UC3, cv::Scalar(90, 120, 150));
    // Both attempts must throw the same error, while the log count further down allows one warning
    // for the two of them.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            PhotoAnalysis::detectFaces(image, models);
            // FAIL() records the failure and returns from the test; it throws nothing, so the
            // catch below does not swallow it.
            FAIL() << "detected without a model file";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), "AI models are not available");
        }
    }
    EXPECT_THROW(models.inpainter(), StateError);
    // Filtering by the full path counts the warnings of each model file separately. The counts are
    // taken before the analysis below, so they cover only the calls above.
    EXPECT_EQ(log.warnings().filter(folder.path() + "/yunet.onnx").size(), 1);
    EXPECT_EQ(log.warnings().filter(folder.path() + "/migan_512.onnx").size(), 1);
    // With neither network of the analysis there is no analysis at all.
    EXPECT_THROW(PhotoAnalysis::analyze(image, models), StateError);
}

// A file that is present but unreadable surfaces as cv::Exception, unlike a missing one, which
// gives StateError. The failure must not be remembered, so replacing the file is enough to recover
// with the same OnnxModels.
TEST(AiModelsFiles, ABrokenFileFailsWithOpenCvsErrorAndIsReadAgainOnTheNextCall)
{
    QTemporaryDir folder;
    QFile broken(folder.path() + "/selfie_multiclass.onnx");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a network");
    // Closing flushes the text to disk before the model is loaded from that path.
    broken.close();
    OnnxModels models(folder.path());
    const cv::Mat input(std::vector<int>{1, 256, 256, 3}, CV_32F, cv::Scalar(0));
    EXPECT_THROW(models.runSegmenter(input), cv::Exception);

    ASSERT_TRUE(QFile::remove(broken.fileName()));
    const QString problem = buildSelfieStandin(broken.fileName());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // Six values for each of the 256 x 256 cells, 393216 in all.
    EXPECT_EQ(models.runSegmenter(input).total(), 256u * 256u * 6u);
}

TEST(AiModelsFiles, TheInpainterIsReadOnFirstNeed)
{
    if (sharedModelsFolder().isEmpty())
        GTEST_SKIP() << "../shared/models is not there: the real inpainting network cannot be tested";
    QTemporaryDir folder;
    ASSERT_TRUE(copySharedModel(kSharedInpaintingModel, folder.path(), kInpaintingModelFile));
    OnnxModels models(folder.path());
    cv::dnn::Net &net = models.inpainter();
    EXPECT_FALSE(net.empty());
    // The same address on the second call shows that the network is kept and not loaded into a new
    // object.
    EXPECT_EQ(&models.inpainter(), &net);
}

} // namespace
