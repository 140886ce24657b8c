// The elliptical pixel editor and the catchlights drawn with it.
#include "vision/retouch/makeup.h"
#include "vision/retouch/retouch_more.h"
#include "vision/retouch/retouch_util.h"

namespace lumivare {

namespace {

constexpr double kSpotRadius = 0.013; // of the face width
constexpr double kSpotOffset = 0.012; // up and towards the image's left, of the face size
constexpr double kSpotStrength = 0.85;

} // namespace

void Makeup::editXY(cv::Mat &image, double cx, double cy, double rx, double ry, const PixelEdit &edit)
{
    retouch_util::editEllipsePatch(image, cx, cy, rx, ry, edit);
}

void Makeup::apply(cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments)
{
    const double c = adjustments.catchlight;
    const int W = source.cols;
    const int H = source.rows;
    const PixelEdit catchlight = [c](const Rgb &p, double, double, double d2) -> std::optional<Rgb> {
        const double e = (1 - RetouchMore::ramp(d2, 0.2, 1)) * c * kSpotStrength;
        return Rgb{p.r + (255 - p.r) * e, p.g + (255 - p.g) * e, p.b + (255 - p.b) * e};
    };
    for (const Face &f : faces) {
        const double S = f.w * W;
        const double U = f.h * H;
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)})
            editXY(source, eye.x * W - kSpotOffset * S, eye.y * H - kSpotOffset * U, kSpotRadius * S, kSpotRadius * S,
                   catchlight);
    }
}

} // namespace lumivare
