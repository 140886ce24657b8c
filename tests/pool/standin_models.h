#pragma once
// Stand-ins behind AiModels for the pool tests: a segmenter with one fixed answer and a face
// detector that finds the faces a test places (as fractions of whatever image it is shown).
// Every instance counts the analyses it ran.

#include "support/face_detector_double.h"
#include "vision/ai_models.h"

#include <opencv2/core.hpp>

#include <array>
#include <memory>
#include <vector>

namespace lumivare::testing {

class PlacedFaceDetector final : public FaceDetectorDouble {
public:
    // x, y, w, h as fractions of the image.
    std::vector<std::array<float, 4>> faces;

    int detect(cv::InputArray image, cv::OutputArray faces) override;
};

class StandinModels final : public AiModels {
public:
    // Every cell: background 0.5, hair, body skin, face skin, clothes and other 0.1 each.
    StandinModels();

    PlacedFaceDetector detector;
    int segmentations = 0;

    cv::Mat runSegmenter(const cv::Mat &input) override;
    cv::FaceDetectorYN &faceDetector(cv::Size size) override;
    cv::dnn::Net &inpainter() override;

private:
    cv::Mat output_;
};

} // namespace lumivare::testing
