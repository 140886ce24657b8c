/*
 * Answers the vision code with prepared values instead of running networks, and records what it
 * was asked. Tests build those values with the two helpers at the end and set them on the fakes
 * before the call.
 */
#include "fake_ai_models.h"

#include "base/errors.h"

namespace lumivare::testing {

int FakeFaceDetector::detect(cv::InputArray image, cv::OutputArray faces)
{
    const cv::Mat mat = image.getMat();
    // The data pointer is recorded for comparing only; the pixels may be gone by the time a test
    // looks.
    calls.push_back({getInputSize(), mat.size(), mat.data});
    rows.copyTo(faces);
    return 1;
}

cv::Mat FakeAiModels::runSegmenter(const cv::Mat &input)
{
    segmenterInputShapes.emplace_back(input.size.p, input.size.p + input.dims);
    // A clone, so a caller that writes into the result cannot change the next answer.
    return segmenterOutput.clone();
}

cv::FaceDetectorYN &FakeAiModels::faceDetector(cv::Size size)
{
    detector.setInputSize(size);
    return detector;
}

cv::dnn::Net &FakeAiModels::inpainter()
{
    throw StateError(kModelsUnavailable);
}

cv::Mat segmenterOutputOf(const std::function<std::array<float, 6>(int row, int column)> &values)
{
    cv::Mat output(std::vector<int>{1, 256, 256, 6}, CV_32F);
    float *out = output.ptr<float>();
    for (int row = 0; row < 256; ++row) {
        for (int column = 0; column < 256; ++column) {
            const std::array<float, 6> v = values(row, column);
            // Cells lie row by row, six floats each: cell (1, 2) starts at (256 + 2) * 6 = 1548.
            std::copy(v.begin(), v.end(), out + (size_t(row) * 256 + column) * 6);
        }
    }
    return output;
}

cv::Mat detectionRow(float x, float y, float w, float h, const std::array<float, 10> &landmarks, float score)
{
    cv::Mat row(1, 15, CV_32F);
    float *r = row.ptr<float>();
    r[0] = x;
    r[1] = y;
    r[2] = w;
    r[3] = h;
    // The ten landmark values fill columns 4 to 13, which leaves 14 for the score.
    std::copy(landmarks.begin(), landmarks.end(), r + 4);
    r[14] = score;
    return row;
}

} // namespace lumivare::testing
