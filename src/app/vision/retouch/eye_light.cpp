// Light in the eyes: the catchlights drawn into the source, and the soft eye mask through which
// the retouch brightens the eyes.
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/retouch_tuning.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

using namespace retouch_tuning;

// Works in place through editEllipse, which rounds the colours and skips spots smaller than two
// pixels across.
void EyesTeeth::addCatchlights(cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments)
{
    const double c = adjustments.catchlight;
    const int W = source.cols;
    const int H = source.rows;
    const PixelEdit catchlight = [c](const Rgb &p, double, double, double d2) -> std::optional<Rgb> {
        // The spot is at full strength up to d2 = 0.2 and fades to nothing at the rim; d2 = 0.6
        // gives half. Every channel moves the same share towards 255, so at e = 0.5 a value of 100
        // becomes 177.5.
        const double e = (1 - ramp(d2, 0.2, 1)) * c * kCatchlightStrength;
        return Rgb{p.r + (255 - p.r) * e, p.g + (255 - p.g) * e, p.b + (255 - p.b) * e};
    };
    for (const Face &f : faces) {
        const double S = f.w * W;
        const double U = f.h * H;
        // The offset has the same sign for both eyes, as if one light lit them. Both radii come
        // from the face width in pixels, which keeps the spot round in any image shape.
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)})
            editEllipse(source, eye.x * W - kCatchlightOffset * S, eye.y * H - kCatchlightOffset * U,
                        kCatchlightRadius * S, kCatchlightRadius * S, catchlight);
    }
}

cv::Mat EyesTeeth::eyeMask(const std::vector<Face> &faces, int width, int height)
{
    cv::Mat mask(height, width, CV_32F, cv::Scalar(0));
    // Starting at 1 keeps sigma above zero and the kernel valid even without faces.
    double rMax = 1;
    for (const Face &f : faces) {
        const double d = f.w * kEyeMaskRadius * width;
        rMax = std::max(rMax, d);
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)}) {
            const cv::Point centre(int(std::lround(eye.x * width)), int(std::lround(eye.y * height)));
            cv::circle(mask, centre, int(std::lround(d)), cv::Scalar(1), cv::FILLED, cv::LINE_8);
        }
    }
    // One blur serves all eyes, sized by the largest face. A radius of 40 gives sigma 14 and an
    // 85-pixel kernel, which reaches three sigma each way.
    const double sigma = 0.35 * rMax;
    const int k = 2 * int(std::ceil(3 * sigma)) + 1;
    cv::Mat blurred;
    cv::GaussianBlur(mask, blurred, cv::Size(k, k), sigma);
    return blurred;
}

} // namespace lumivare
