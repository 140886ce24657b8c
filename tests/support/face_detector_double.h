#pragma once
// The settings half of OpenCV's face detector for test doubles: it keeps the input size it is
// given and answers OpenCV's defaults for the rest. A double adds its own detect.

#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>

namespace lumivare::testing {

class FaceDetectorDouble : public cv::FaceDetectorYN {
public:
    void setInputSize(const cv::Size &size) override { inputSize_ = size; }
    cv::Size getInputSize() override { return inputSize_; }
    void setScoreThreshold(float) override {}
    float getScoreThreshold() override { return 0.75f; }
    void setNMSThreshold(float) override {}
    float getNMSThreshold() override { return 0.3f; }
    void setTopK(int) override {}
    int getTopK() override { return 5000; }

private:
    cv::Size inputSize_;
};

} // namespace lumivare::testing
