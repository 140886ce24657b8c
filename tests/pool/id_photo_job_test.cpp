// The ID-photo job places the head by the face of the picture it cuts the photo from, also when
// the photo's straightening, lens or perspective correction moves the face.
#include "pool_files.h"

#include "engine/pool/worker_state.h"
#include "support/face_detector_double.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

const cv::Scalar kMarkerLow(200, 0, 200), kMarkerHigh(255, 70, 255); // magenta, BGR

cv::Rect markerIn(const cv::Mat &image)
{
    cv::Mat marked;
    cv::inRange(image, kMarkerLow, kMarkerHigh, marked);
    return cv::boundingRect(marked);
}

// Finds the one face of the photo: the box around its magenta pixels.
class MarkerDetector final : public FaceDetectorDouble {
public:
    int detect(cv::InputArray image, cv::OutputArray faces) override
    {
        const cv::Rect box = markerIn(image.getMat());
        if (box.empty()) {
            faces.release();
            return 1;
        }
        cv::Mat row(1, 15, CV_32F, cv::Scalar(0));
        float *r = row.ptr<float>();
        const float x = box.x, y = box.y, w = box.width, h = box.height;
        const float landmarks[10] = {x + 0.3f * w, y + 0.4f * h,  x + 0.7f * w, y + 0.4f * h,  x + 0.5f * w,
                                     y + 0.6f * h, x + 0.35f * w, y + 0.8f * h, x + 0.65f * w, y + 0.8f * h};
        r[0] = x;
        r[1] = y;
        r[2] = w;
        r[3] = h;
        std::copy(std::begin(landmarks), std::end(landmarks), r + 4);
        r[14] = 0.9f;
        row.copyTo(faces);
        return 1;
    }
};

// The marker detector, and a segmenter that sees the person everywhere, so the ID photo is the
// rendered photo itself, scaled and placed.
class MarkerModels final : public AiModels {
public:
    MarkerModels() : output_(std::vector<int>{1, 256, 256, 6}, CV_32F)
    {
        float *cell = output_.ptr<float>();
        for (int i = 0; i < 256 * 256; ++i, cell += 6) {
            std::fill(cell, cell + 6, 0.0f);
            cell[static_cast<int>(Segment::faceSkin)] = 1.0f;
        }
    }

    cv::Mat runSegmenter(const cv::Mat &) override { return output_.clone(); }
    cv::FaceDetectorYN &faceDetector(cv::Size size) override
    {
        detector_.setInputSize(size);
        return detector_;
    }
    cv::dnn::Net &inpainter() override { throw std::logic_error("no inpainter here"); }

private:
    MarkerDetector detector_;
    cv::Mat output_;
};

// A portrait photo with its face off the centre, where every correction moves it.
QString markedPortrait(const PhotoFolder &folder)
{
    cv::Mat image(1200, 900, CV_8UC3);
    for (int y = 0; y < image.rows; ++y)
        image.row(y).setTo(cv::Scalar(90 + y / 20, 110, 120 + y / 30));
    cv::rectangle(image, cv::Rect(250, 200, 220, 260), cv::Scalar(255, 0, 255), cv::FILLED);
    const QString path = folder.path("portrait.png");
    cv::imwrite(path.toStdString(), image);
    return path;
}

struct GeometryCase {
    const char *name;
    Adjustments edit;
};

class IdPhotoAfterGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(IdPhotoAfterGeometry, PutsTheHeadInTheSizesBand)
{
    PhotoFolder folder;
    WorkerState worker([] { return std::make_unique<MarkerModels>(); });
    const IdPhotoSpec &spec = builtinIdPhotoSpecs().front(); // ICAO passport, 413 x 531
    worker.handle(IdPhotoJob{.path = markedPortrait(folder),
                             .adjustments = GetParam().edit,
                             .spec = spec,
                             .outPath = folder.path("id.jpg")});

    const cv::Mat id = cv::imread(folder.path("id.jpg").toStdString());
    ASSERT_EQ(id.size(), cv::Size(spec.pixelWidth(), spec.pixelHeight()));
    const cv::Rect face = markerIn(id);
    ASSERT_FALSE(face.empty()) << "the face is not in the ID photo";
    // The head reaches 0.45 face heights above the face box; the chin is its bottom.
    const double chin = face.y + face.height;
    const double headTop = chin - 1.45 * face.height;
    const double ph = spec.pixelHeight(), tolerance = 0.02 * ph;
    EXPECT_NEAR(headTop, spec.topMargin * ph, tolerance);
    EXPECT_NEAR(chin, (spec.topMargin + spec.headRatio) * ph, tolerance);
    EXPECT_NEAR(face.x + face.width / 2.0, spec.pixelWidth() / 2.0, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Edits, IdPhotoAfterGeometry,
                         ::testing::Values(GeometryCase{"None", {}}, GeometryCase{"Straightened", {.angle = 15}},
                                           GeometryCase{"LensDistortion", {.lensDistortion = 1}},
                                           GeometryCase{"Perspective", {.perspectiveV = 0.5}}),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
