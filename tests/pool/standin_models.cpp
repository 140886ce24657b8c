/*
 * Gives the pool tests predictable models: a fixed segmentation, and faces placed as fractions of
 * the image. Asking for the inpainter throws the error for unavailable models.
 */
#include "standin_models.h"

#include "base/errors.h"

namespace lumivare::testing {

int PlacedFaceDetector::detect(cv::InputArray image, cv::OutputArray out)
{
    const cv::Size size = image.size();
    if (faces.empty()) {
        // No faces means an empty output, not a matrix of zero rows; the return value is still 1.
        out.release();
        return 1;
    }
    // Each row holds the box in pixels, five landmark points and the score, 4 + 10 + 1 = 15
    // floats.
    cv::Mat rows(static_cast<int>(faces.size()), 15, CV_32F, cv::Scalar(0));
    for (int i = 0; i < rows.rows; ++i) {
        const auto &f = faces[static_cast<std::size_t>(i)];
        float *r = rows.ptr<float>(i);
        const float x = f[0] * size.width, y = f[1] * size.height, w = f[2] * size.width, h = f[3] * size.height;
        r[0] = x;
        r[1] = y;
        r[2] = w;
        r[3] = h;
        const float landmarks[10] = {x + 0.3f * w, y + 0.4f * h,  x + 0.7f * w, y + 0.4f * h,  x + 0.5f * w,
                                     y + 0.6f * h, x + 0.35f * w, y + 0.8f * h, x + 0.65f * w, y + 0.8f * h};
        std::copy(std::begin(landmarks), std::end(landmarks), r + 4);
        r[14] = 0.9f;
    }
    rows.copyTo(out);
    return 1;
}

StandinModels::StandinModels() : output_(std::vector<int>{1, 256, 256, 6}, CV_32F)
{
    float *cell = output_.ptr<float>();
    for (int i = 0; i < 256 * 256; ++i, cell += 6) {
        cell[0] = 0.5f;
        std::fill(cell + 1, cell + 6, 0.1f);
    }
}

cv::Mat StandinModels::runSegmenter(const cv::Mat &)
{
    ++segmentations;
    // A clone, because a shared Mat would let a caller's changes reach later answers.
    return output_.clone();
}

cv::FaceDetectorYN &StandinModels::faceDetector(cv::Size size)
{
    detector.setInputSize(size);
    return detector;
}

cv::dnn::Net &StandinModels::inpainter()
{
    throw StateError(QString::fromLatin1(kModelsUnavailable));
}

} // namespace lumivare::testing
