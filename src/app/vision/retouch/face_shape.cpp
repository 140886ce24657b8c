// Face reshaping by a local warp per face: sampling further from the nose centre line narrows
// the nose; towards the cheek centres plumps the cheeks; from below and inwards at the mouth
// corners lifts and widens them into a smile; from below the chin tightens it.
#include "vision/retouch/face_shape.h"
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivare {

namespace {

using namespace retouch_tuning;
using retouch_util::signOf;

// (1 - q)^2 inside the unit ellipse (q < 1), else 0.
double falloff(double q)
{
    // The square brings the slope to zero at the rim, so a warp fades out without a crease: q =
    // 0.25 gives 0.5625, q = 0.9 gives 0.01.
    return q < 1 ? (1 - q) * (1 - q) : 0;
}

double sq(double v)
{
    return v * v;
}

constexpr int kMinBox = 7;

struct ShapeStrengths {
    double nose, cheeks, smile, chin;
};

// Warps one face of out in place. For each pixel of a box around the face it adds the offsets of
// the four effects to a sampling position, then resamples the box. The map tells where to read
// from, so the picture moves against the offset. A strength of 0 or below adds nothing.
void shapeFace(cv::Mat &out, const Face &f, const ShapeStrengths &k)
{
    const int W = out.cols;
    const int H = out.rows;
    const double fx = f.x * W, fy = f.y * H, g = f.w * W, t = f.h * H;
    const double e = fx + g / 2; // centre x
    const double o = fy + t;     // chin y
    const int x0 = std::max(0, int(std::floor(fx - kShapeMargin * g)));
    const int x1 = std::min(W, int(std::ceil(fx + g + kShapeMargin * g)));
    const int y0 = std::max(0, int(std::floor(fy - kShapeAbove * t)));
    const int y1 = std::min(H, int(std::ceil(o + kShapeBelow * t)));
    const int bw = x1 - x0;
    const int bh = y1 - y0;
    // For a face outside the image the clipped size can be zero or negative, which this test also
    // catches before the maps are allocated.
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
        // A cheek centre lies further out than its eye, on the eye's side of the face centre, and
        // the fraction kCheekDown of the way from the eye line to the mouth line.
        cheeks[i] = {eye.x * W + signOf(eye.x * W - e) * kCheekOut * g, ye + (ym - ye) * kCheekDown};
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
                const double G =
                    falloff(sq(E) / sq(kNoseLobe.rx * g) + sq(Y - (ny + kNoseLobe.y * t)) / sq(kNoseLobe.ry * t));
                // The offset grows with the distance from the nose line: if kNosePull * k.nose is
                // 0.2, a pixel 10 to the right at G = 1 reads from 12, so what lay at 12 lands at
                // 10.
                sx += kNosePull * k.nose * E * G;
            }
            if (k.cheeks > 0) {
                for (const cv::Point2d &c : cheeks) {
                    const double J = falloff(sq(X - c.x) / sq(kCheekLobe.rx * g) + sq(Y - c.y) / sq(kCheekLobe.ry * t));
                    // The sign is opposite to the nose: pixels read from nearer the centre, which
                    // magnifies the cheek around it.
                    sx -= (X - c.x) * kCheekPull * k.cheeks * J;
                    sy -= (Y - c.y) * kCheekPull * k.cheeks * J;
                }
            }
            if (k.smile > 0) {
                for (const cv::Point2d &p : corners) {
                    const double I = falloff(sq(X - p.x) / sq(kSmileLobe.rx * g) + sq(Y - p.y) / sq(kSmileLobe.ry * t));
                    sy += kSmileLift * t * k.smile * I;
                    // A corner right of the centre reads from further left and so moves outwards;
                    // the other side mirrors this.
                    sx -= signOf(p.x - e) * kSmileWiden * g * k.smile * I;
                }
            }
            if (k.chin > 0) {
                const double G =
                    falloff(sq(X - e) / sq(kChinLobe.rx * g) + sq(Y - (o + kChinLobe.y * t)) / sq(kChinLobe.ry * t));
                sy += kChinLift * t * k.chin * G;
            }
            // Map values are relative to the box, because remap reads from the patch and not from
            // the whole image.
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

cv::Mat FaceShape::shapeFaces(const cv::Mat &source, const std::vector<Face> &faces, const Adjustments &adjustments)
{
    cv::Mat out = source.clone();
    const ShapeStrengths k{adjustments.noseSlim, adjustments.cheekPlump, adjustments.smile, adjustments.doubleChin};
    // The faces are warped one after another on the same image, so where boxes overlap a later
    // face bends already warped pixels.
    for (const Face &face : faces)
        shapeFace(out, face, k);
    return out;
}

} // namespace lumivare
