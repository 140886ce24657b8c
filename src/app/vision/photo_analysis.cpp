// Running the networks on a photo: face detection and person segmentation.
#include "vision/photo_analysis.h"

#include "base/errors.h"
#include "vision/ai_models.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumivare {

namespace {

// Columns of one detector row: box x, y, w, h, then the five landmarks' x and y, then the score.
constexpr int kDetectionColumns = 15;
// Class values a little above 1 are rounding of a network that already ends in a softmax.
constexpr float kProbabilityCeiling = 1.0001f;

// Every cell's six values become exp(v - m) / sum of exp(v - m), m the cell's maximum.
void softmaxCells(std::vector<float> &values)
{
    for (size_t cell = 0; cell < values.size(); cell += kSegmentCount) {
        float *v = values.data() + cell;
        const float m = *std::max_element(v, v + kSegmentCount);
        double e[kSegmentCount];
        double sum = 0;
        for (int k = 0; k < kSegmentCount; ++k) {
            e[k] = std::exp(double(v[k]) - m);
            sum += e[k];
        }
        for (int k = 0; k < kSegmentCount; ++k)
            v[k] = float(e[k] / sum);
    }
}

} // namespace

PhotoAnalysis PhotoAnalysis::analyze(const cv::Mat &image, AiModels &models)
{
    const bool segmenter = models.installed(Network::segmenter);
    const bool detector = models.installed(Network::faceDetector);
    if (!segmenter && !detector)
        throw StateError(QString::fromLatin1(kModelsUnavailable));
    if (!segmenter)
        return withoutPlanes(detectFaces(image, models));
    Planes planes = segment(image, models);
    if (!detector)
        return withoutFaces(std::move(planes));
    return PhotoAnalysis(std::move(planes), detectFaces(image, models));
}

std::vector<Face> PhotoAnalysis::detectFaces(const cv::Mat &image, AiModels &models)
{
    CV_Assert(!image.empty() && image.type() == CV_8UC3);
    const double s = std::min(1.0, double(kFaceSearchSide) / std::max(image.cols, image.rows));
    cv::Mat resized;
    if (s < 1) {
        const cv::Size size(int(std::lround(image.cols * s)), int(std::lround(image.rows * s)));
        cv::resize(image, resized, size, 0, 0, cv::INTER_LINEAR);
    }
    const cv::Mat &searched = s < 1 ? resized : image;

    cv::FaceDetectorYN &detector = models.faceDetector(searched.size());
    cv::Mat rows;
    detector.detect(searched, rows);

    std::vector<Face> faces;
    if (rows.empty())
        return faces;
    CV_Assert(rows.type() == CV_32F && rows.cols >= kDetectionColumns);
    const double width = searched.cols, height = searched.rows;
    faces.reserve(rows.rows);
    for (int i = 0; i < rows.rows; ++i) {
        const float *r = rows.ptr<float>(i);
        Face face;
        face.x = r[0] / width;
        face.y = r[1] / height;
        face.w = r[2] / width;
        face.h = r[3] / height;
        for (int j = 0; j < 5; ++j)
            face.landmarks[j] = {r[4 + 2 * j] / width, r[5 + 2 * j] / height};
        faces.push_back(face);
    }
    return faces;
}

PhotoAnalysis::Planes PhotoAnalysis::segment(const cv::Mat &image, AiModels &models)
{
    CV_Assert(!image.empty() && image.type() == CV_8UC3);
    // The network takes NHWC: the resized RGB image as floats 0..1, pixels row by row with
    // their three values adjacent. The same values a blob of scale 1/255 with swapped red and
    // blue would hold, in the layout of the image itself.
    cv::Mat small, rgb, values;
    cv::resize(image, small, cv::Size(kPlaneSide, kPlaneSide), 0, 0, cv::INTER_LINEAR);
    cv::cvtColor(small, rgb, cv::COLOR_BGR2RGB);
    rgb.convertTo(values, CV_32F, 1.0 / 255.0);
    const cv::Mat input = values.reshape(1, {1, kPlaneSide, kPlaneSide, 3});

    const cv::Mat output = models.runSegmenter(input);
    if (output.type() != CV_32F || output.total() != size_t(kPlaneCells) * kSegmentCount || !output.isContinuous())
        throw Error(QStringLiteral("The segmentation model gave an unexpected output"));

    const float *out = output.ptr<float>();
    std::vector<float> cells(out, out + output.total());
    const bool rawScores =
        std::any_of(cells.begin(), cells.end(), [](float v) { return v < 0.0f || v > kProbabilityCeiling; });
    if (rawScores)
        softmaxCells(cells);

    Planes planes;
    for (int k = 0; k < kSegmentCount; ++k) {
        auto plane = std::make_shared<Plane>(kPlaneCells);
        for (int cell = 0; cell < kPlaneCells; ++cell)
            (*plane)[cell] = cells[size_t(cell) * kSegmentCount + k];
        planes[k] = std::move(plane);
    }
    return planes;
}

} // namespace lumivare
