#pragma once
// Fakes behind AiModels for the arithmetic after the networks: a detector that answers the rows
// a test gives it and records what it was asked, and a segmenter output set by the test.

#include "support/face_detector_double.h"
#include "vision/ai_models.h"

#include <opencv2/core.hpp>

#include <array>
#include <functional>
#include <vector>

namespace lumivare::testing {

class FakeFaceDetector final : public FaceDetectorDouble {
public:
    struct Call {
        cv::Size inputSize; // the detector's input size when detect ran
        cv::Size imageSize;
        const void *data = nullptr;
    };

    cv::Mat rows; // answered by every detect, 15 CV_32F columns per face; empty for none
    std::vector<Call> calls;

    int detect(cv::InputArray image, cv::OutputArray faces) override;
};

class FakeAiModels : public AiModels {
public:
    FakeFaceDetector detector;
    cv::Mat segmenterOutput; // [1, 256, 256, 6] CV_32F
    std::vector<std::vector<int>> segmenterInputShapes;

    cv::Mat runSegmenter(const cv::Mat &input) override;
    cv::FaceDetectorYN &faceDetector(cv::Size size) override;
    cv::dnn::Net &inpainter() override;
};

// A segmenter output whose cell (row, column) holds the six values of the function.
cv::Mat segmenterOutputOf(const std::function<std::array<float, 6>(int row, int column)> &values);

// One detector row: box in pixels and the five landmarks.
cv::Mat detectionRow(float x, float y, float w, float h, const std::array<float, 10> &landmarks, float score = 0.9f);

} // namespace lumivare::testing
