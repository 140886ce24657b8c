// Erasing with the inpainting network: the real converted network when ../shared/models has it,
// and the stand-in whose answer is known exactly.
#include "base/errors.h"
#include "engine/render/editor_engine.h"
#include "vision/ai_models.h"
#include "vision/tools/smart_eraser.h"

#include "inpainting_models.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

using testing::buildInpainterStandin;
using testing::copyRealInpainter;
using testing::sharedFile;

const cv::Scalar kMagenta(255, 0, 255);

// Models that fail the test when any network is asked for.
class UntouchedModels final : public AiModels {
public:
    cv::Mat runSegmenter(const cv::Mat &) override { return fail<cv::Mat>(); }
    cv::FaceDetectorYN &faceDetector(cv::Size) override { return fail<cv::FaceDetectorYN &>(); }
    cv::dnn::Net &inpainter() override { return fail<cv::dnn::Net &>(); }

private:
    template <typename T>
    T fail()
    {
        ADD_FAILURE() << "a network was used";
        throw StateError(kModelsUnavailable);
    }
};

// Blue varies a little from pixel to pixel, green and red are flat: the known colour of every
// region is plain, and a swap of red and blue shows.
cv::Mat texturedImage(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(30 + (x * 7 + y * 13) % 20), 120, 200);
    return image;
}

// A gentle diagonal gradient with a fine texture: what a plain wall or sky looks like.
cv::Mat sceneImage(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) =
                cv::Vec3b(uchar(90 + x / 12 + (x * 3 + y) % 5), uchar(130 + y / 12), uchar(160 - (x + y) / 20));
    return image;
}

EraseStroke dot(double x, double y, double radius)
{
    return EraseStroke{{QPointF(x, y)}, radius};
}

cv::Vec3d meanIn(const cv::Mat &image, const cv::Mat &mask)
{
    const cv::Scalar m = cv::mean(image, mask);
    return {m[0], m[1], m[2]};
}

double distance(const cv::Vec3d &a, const cv::Vec3d &b)
{
    return cv::norm(a - b);
}

class SmartEraserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(models_.isValid()); }

    QString modelsFolder() const { return models_.path(); }

    void useStandin(bool small = false)
    {
        const QString complaint = buildInpainterStandin(modelsFolder(), small);
        ASSERT_TRUE(complaint.isEmpty()) << complaint.toStdString();
    }

    QTemporaryDir models_;
};

TEST_F(SmartEraserTest, WithoutPointsTheResultIsAnUnchangedCopy)
{
    const cv::Mat image = texturedImage(300, 200);
    UntouchedModels models;
    for (const EraseStrokes &strokes : {EraseStrokes{}, EraseStrokes{EraseStroke{{}, 0.05}}}) {
        const cv::Mat result = SmartEraser::erase(image, strokes, models);
        ASSERT_EQ(result.size(), image.size());
        EXPECT_NE(result.data, image.data);
        EXPECT_EQ(cv::norm(result, image, cv::NORM_INF), 0);
    }
}

TEST_F(SmartEraserTest, WithoutTheNetworkErasingFails)
{
    OnnxModels models(modelsFolder()); // an empty folder
    const cv::Mat image = texturedImage(300, 200);
    try {
        SmartEraser::erase(image, {dot(0.5, 0.5, 0.02)}, models);
        FAIL() << "erased without a network";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "AI models are not available");
    }
}

TEST_F(SmartEraserTest, ANetworkAnsweringTheWrongShapeFails)
{
    useStandin(true);
    OnnxModels models(modelsFolder());
    const cv::Mat image = texturedImage(300, 200);
    try {
        SmartEraser::erase(image, {dot(0.5, 0.5, 0.02)}, models);
        FAIL() << "erased with a 256 x 256 answer";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), "The inpainting model gave an unexpected output");
    }
}

// The stand-in fills the hole with the mean colour of the known pixels of the square: the hole
// takes the flat colour around it, in the right channel order, and nothing outside the strokes'
// soft edge changes.
TEST_F(SmartEraserTest, FillsTheStrokesInsideTheSquareShiftedInsideThePhoto)
{
    useStandin();
    OnnxModels models(modelsFolder());
    cv::Mat image = texturedImage(1000, 800);
    cv::circle(image, cv::Point(980, 400), 20, kMagenta, cv::FILLED);

    // r = round(0.03 x 1000 x 1.15) = 35 around (980, 400): the square is shifted to x 616.
    const EraseStrokes strokes{dot(0.98, 0.5, 0.03)};
    ASSERT_EQ(SmartEraser::cropFor(strokes, image.size()), cv::Rect(616, 208, 384, 384));
    const cv::Mat result = SmartEraser::erase(image, strokes, models);
    ASSERT_EQ(result.size(), image.size());
    ASSERT_EQ(result.type(), CV_8UC3);

    cv::Mat hole = cv::Mat::zeros(image.size(), CV_8UC1);
    cv::circle(hole, cv::Point(980, 400), 22, cv::Scalar(255), cv::FILLED);
    const cv::Vec3d filled = meanIn(result, hole);
    EXPECT_NEAR(filled[0], 39.5, 3);
    EXPECT_NEAR(filled[1], 120, 2);
    EXPECT_NEAR(filled[2], 200, 2);

    cv::Mat untouched(image.size(), CV_8UC1, cv::Scalar(255));
    cv::circle(untouched, cv::Point(980, 400), 35 + 12, cv::Scalar(0), cv::FILLED);
    cv::Mat difference;
    cv::absdiff(result, image, difference);
    EXPECT_EQ(cv::norm(difference, cv::NORM_INF, untouched), 0);
}

// On the real network when the machine has it, else the stand-in: a hole painted over a
// face-free area is filled with something close to its surroundings, neither black nor the
// hole's colour.
TEST_F(SmartEraserTest, FillsAHoleLikeItsSurroundings)
{
    const bool real = copyRealInpainter(modelsFolder());
    if (!real)
        useStandin();
    OnnxModels models(modelsFolder());

    const QString fruits = sharedFile("testdata", "nofaces-fruits.jpg");
    cv::Mat image =
        real && !fruits.isEmpty() ? cv::imread(fruits.toStdString(), cv::IMREAD_COLOR) : sceneImage(640, 480);
    ASSERT_FALSE(image.empty());
    const cv::Point centre(image.cols / 2, image.rows / 2);
    const int radius = image.cols / 40;

    cv::Mat hole = cv::Mat::zeros(image.size(), CV_8UC1), ring = hole.clone();
    cv::circle(hole, centre, radius, cv::Scalar(255), cv::FILLED);
    cv::circle(ring, centre, radius * 2, cv::Scalar(255), cv::FILLED);
    cv::circle(ring, centre, radius * 13 / 10, cv::Scalar(0), cv::FILLED);
    const cv::Vec3d surroundings = meanIn(image, ring);
    image.setTo(kMagenta, hole);

    const double strokeRadius = 1.5 * radius / 1.15 / std::max(image.cols, image.rows);
    const cv::Mat result = SmartEraser::erase(
        image, {dot(double(centre.x) / image.cols, double(centre.y) / image.rows, strokeRadius)}, models);

    const cv::Vec3d filled = meanIn(result, hole);
    SCOPED_TRACE(real ? "real network" : "stand-in");
    EXPECT_LT(distance(filled, surroundings), 40) << filled << " around " << surroundings;
    EXPECT_GT(distance(filled, {255, 0, 255}), 150) << filled;
    EXPECT_GT(distance(filled, {0, 0, 0}), 80) << filled;
}

// Each erase reads the photo's current pixels, its erased base image once there is one, and
// saves the result there: erasing accumulates and the camera file stays as it was.
TEST_F(SmartEraserTest, ErasingAccumulatesOnTheBaseImage)
{
    useStandin();
    OnnxModels models(modelsFolder());
    QTemporaryDir photos;
    ASSERT_TRUE(photos.isValid());
    const QString path = photos.path() + "/a.png";
    cv::Mat image = texturedImage(800, 600);
    cv::circle(image, cv::Point(200, 300), 15, kMagenta, cv::FILLED);
    cv::circle(image, cv::Point(600, 300), 15, kMagenta, cv::FILLED);
    ASSERT_TRUE(cv::imwrite(path.toStdString(), image));

    const QString base = SmartEraser::eraseIntoBase(path, {dot(0.25, 0.5, 0.03)}, models);
    EXPECT_EQ(base, photos.path() + "/.zelkstudio/base/a.png.png");
    EXPECT_EQ(SmartEraser::eraseIntoBase(path, {dot(0.75, 0.5, 0.03)}, models), base);

    const cv::Mat erased = cv::imread(base.toStdString(), cv::IMREAD_COLOR);
    ASSERT_EQ(erased.size(), image.size());
    for (const cv::Point at : {cv::Point(200, 300), cv::Point(600, 300)})
        EXPECT_NEAR(erased.at<cv::Vec3b>(at)[2], 200, 3) << "still magenta at " << at;
    const cv::Mat camera = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
    EXPECT_EQ(cv::norm(camera, image, cv::NORM_INF), 0);
}

TEST_F(SmartEraserTest, ABaseImageThatCannotBeWrittenFailsTheErase)
{
    useStandin();
    OnnxModels models(modelsFolder());
    QTemporaryDir photos;
    const QString path = photos.path() + "/a.png";
    ASSERT_TRUE(cv::imwrite(path.toStdString(), texturedImage(400, 300)));
    ASSERT_TRUE(QDir().mkpath(EditorEngine::basePathFor(path))); // a folder where the file belongs

    try {
        SmartEraser::eraseIntoBase(path, {dot(0.5, 0.5, 0.03)}, models);
        FAIL() << "the erase reported success";
    } catch (const FileSystemError &error) {
        EXPECT_EQ(error.message(), "Could not save the erased photo");
    }
}

} // namespace
} // namespace lumivare
