// Face reshaping by a local warp per face: sampling further from the nose centre line narrows
// the nose; towards the cheek centres plumps the cheeks; from below and inwards at the mouth
// corners lifts and widens them into a smile; from below the chin tightens it.
#include "vision/retouch/retouch_extra.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivare {

namespace {

using retouch_util::signOf;

// (1 - q)^2 inside the unit ellipse (q < 1), else 0.
double falloff(double q) { return q < 1 ? (1 - q) * (1 - q) : 0; }

double sq(double v) { return v * v; }

constexpr int kMinBox = 7;

struct ShapeStrengths {
    double nose, cheeks, smile, chin;
};

void shapeFace(cv::Mat &out, const Face &f, const ShapeStrengths &k)
{
    const int W = out.cols;
    const int H = out.rows;
    const double fx = f.x * W, fy = f.y * H, g = f.w * W, t = f.h * H;
    const double e = fx + g / 2; // centre x
    const double o = fy + t;     // chin y
    const int x0 = std::max(0, int(std::floor(fx - 0.4 * g)));
    const int x1 = std::min(W, int(std::ceil(fx + g + 0.4 * g)));
    const int y0 = std::max(0, int(std::floor(fy - 0.1 * t)));
    const int y1 = std::min(H, int(std::ceil(o + 0.6 * t)));
    const int bw = x1 - x0;
    const int bh = y1 - y0;
    if (bw <= kMinBox || bh <= kMinBox)
        return;

    const FacePoint &nose = f.landmark(FaceLandmark::noseTip);
    const double nx = nose.x * W, ny = nose.y * H;
    const FacePoint &eyeR = f.landmark(FaceLandmark::rightEye);
    const FacePoint &eyeL = f.landmark(FaceLandmark::leftEye);
    const FacePoint &mouthR = f.landmark(FaceLandmark::mouthRight);
    const FacePoint &mouthL = f.landmark(FaceLandmark::mouthLeft);
    const double ye = (eyeR.y + eyeL.y) / 2 * H;
    const double ym = (mouthR.y + mouthL.y) / 2 * H;
    std::array<cv::Point2d, 2> cheeks;
    std::array<cv::Point2d, 2> corners;
    for (size_t i = 0; i < 2; ++i) {
        const FacePoint &eye = i == 0 ? eyeR : eyeL;
        cheeks[i] = {eye.x * W + signOf(eye.x * W - e) * 0.06 * g, ye + (ym - ye) * 0.5};
        const FacePoint &corner = i == 0 ? mouthR : mouthL;
        corners[i] = {corner.x * W, corner.y * H};
    }

    cv::Mat mapX(bh, bw, CV_32F);
    cv::Mat mapY(bh, bw, CV_32F);
    for (int j = 0; j < bh; ++j) {
        const double Y = y0 + j;
        float *mx = mapX.ptr<float>(j);
        float *my = mapY.ptr<float>(j);
        for (int kx = 0; kx < bw; ++kx) {
            const double X = x0 + kx;
            double sx = 0, sy = 0;
            if (k.nose > 0) {
                const double E = X - nx;
                const double G = falloff(sq(E) / sq(0.15 * g) + sq(Y - (ny - 0.04 * t)) / sq(0.2 * t));
                sx += 0.3 * k.nose * E * G;
            }
            if (k.cheeks > 0) {
                for (const cv::Point2d &c : cheeks) {
                    const double J = falloff(sq(X - c.x) / sq(0.2 * g) + sq(Y - c.y) / sq(0.18 * t));
                    sx -= (X - c.x) * 0.18 * k.cheeks * J;
                    sy -= (Y - c.y) * 0.18 * k.cheeks * J;
                }
            }
            if (k.smile > 0) {
                for (const cv::Point2d &p : corners) {
                    const double I = falloff(sq(X - p.x) / sq(0.12 * g) + sq(Y - p.y) / sq(0.09 * t));
                    sy += 0.018 * t * k.smile * I;
                    sx -= signOf(p.x - e) * 0.006 * g * k.smile * I;
                }
            }
            if (k.chin > 0) {
                const double G = falloff(sq(X - e) / sq(0.38 * g) + sq(Y - (o + 0.16 * t)) / sq(0.22 * t));
                sy += 0.07 * t * k.chin * G;
            }
            mx[kx] = float(kx + sx);
            my[kx] = float(j + sy);
        }
    }
    const cv::Rect box(x0, y0, bw, bh);
    const cv::Mat patch = out(box).clone();
    cv::Mat warped;
    cv::remap(patch, warped, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REFLECT);
    warped.copyTo(out(box));
}

} // namespace

cv::Mat RetouchExtra::shapeFaces(const cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments)
{
    cv::Mat out = source.clone();
    const ShapeStrengths k{adjustments.noseSlim, adjustments.cheekPlump, adjustments.smile, adjustments.doubleChin};
    for (const Face &face : faces)
        shapeFace(out, face, k);
    return out;
}

} // namespace lumivare
