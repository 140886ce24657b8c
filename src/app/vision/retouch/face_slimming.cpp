// The face-slimming warp: a horizontal pull towards the nose, strongest on the cheeks and the
// jaw line, from the eye line down to a little below the face box.
#include "vision/retouch/face_shape.h"
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

using namespace retouch_tuning;
using retouch_util::clamp01;
using retouch_util::signOf;

double smoothStep(double t)
{
    return t * t * (3 - 2 * t);
}

constexpr int kMinRegion = 7; // regions this narrow or low are left alone

} // namespace

cv::Mat FaceShape::slimFaces(const cv::Mat &image, const std::vector<Face> &faces, double amount)
{
    cv::Mat out = image.clone();
    const int W = image.cols;
    const int H = image.rows;
    const double s = kSlimMaxPull * clamp01(amount);
    for (const Face &face : faces) {
        const double fw = face.w * W;
        const double fh = face.h * H;
        const double nx = face.landmark(FaceLandmark::noseTip).x * W;
        // The higher of the two eyes starts the region, and the row weight is 0 there, so no seam
        // shows at the top edge.
        const double ey = std::min(face.landmark(FaceLandmark::rightEye).y, face.landmark(FaceLandmark::leftEye).y) * H;

        const int x0 = std::max(0, int(std::floor(face.x * W - kSlimMargin * fw)));
        const int x1 = std::min(W, int(std::ceil((face.x + face.w) * W + kSlimMargin * fw)));
        const int y0 = std::max(0, int(std::floor(ey)));
        const double yb = (face.y + face.h) * H + kSlimBelow * fh;
        const int y1 = std::min(H, int(std::ceil(yb)));
        const int rw = x1 - x0;
        const int rh = y1 - y0;
        if (rw <= kMinRegion || rh <= kMinRegion)
            continue;

        // Measured with the unclipped yb and ey, so a face cut by the image edge keeps the same
        // pull profile.
        const double span = yb - ey;
        cv::Mat mapX(rh, rw, CV_32F);
        cv::Mat mapY(rh, rw, CV_32F);
        for (int r = 0; r < rh; ++r) {
            const double u = (y0 + r - ey) / span;
            const double a = std::clamp(u / kSlimRise, 0.0, 1.0);
            const double b = std::clamp((u - kSlimFallFrom) / kSlimFall, 0.0, 1.0);
            const double rowWeight = smoothStep(a) * (1 - smoothStep(b)) * s * fw;
            float *mx = mapX.ptr<float>(r);
            float *my = mapY.ptr<float>(r);
            for (int c = 0; c < rw; ++c) {
                const double dx = x0 + c - nx;
                // Distance from the nose in half face widths, less the place of the strongest
                // pull: with fw = 200 and dx = 80 it is 0.8 - kSlimPullAt. At e = 0 the
                // exponential is 1 and the pull reaches the full row weight.
                const double e = std::abs(dx) / (0.5 * fw) - kSlimPullAt;
                const double pull = std::exp(-e * e / kSlimPullWidth) * rowWeight;
                // Reading further from the nose brings the outer pixels inwards; rows stay where
                // they are.
                mx[c] = float(c + pull * signOf(dx));
                my[c] = float(r);
            }
        }
        const cv::Rect region(x0, y0, rw, rh);
        cv::Mat warped;
        // The pixels come from image and not from out, so in an overlap the earlier warp is
        // replaced, not warped again.
        cv::remap(image(region), warped, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REFLECT);
        warped.copyTo(out(region));
    }
    return out;
}

} // namespace lumivare
