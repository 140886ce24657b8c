// The soft mask of the wrinkle and eye-bag regions, drawn from the face landmarks.
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"
#include "vision/retouch/skin.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

using namespace retouch_tuning;
using retouch_util::clamp01;
using retouch_util::signOf;

// Adds one soft ellipse to the mask (cell-by-cell maximum). Centre and radii are fractions of
// the mask's width (x) and height (y).
void oval(cv::Mat &mask, double centreX, double centreY, double radiusX, double radiusY, double strength,
          double angle = 0)
{
    // Lets the caller pass every region's field unchecked: a region that is switched off draws
    // nothing.
    if (strength <= 0)
        return;
    const int W = mask.cols;
    const int H = mask.rows;
    const int rx = std::max(1, int(std::lround(radiusX * W)));
    const int ry = std::max(1, int(std::lround(radiusY * H)));
    // The softness follows the smaller radius, so a thin ellipse is not blurred away.
    const double sigma = std::max(1.0, 0.35 * std::min(rx, ry));
    const int t = int(std::ceil(3 * sigma));
    const int cx = int(std::lround(centreX * W));
    const int cy = int(std::lround(centreY * H));
    // The patch reaches the larger radius plus three sigma on every side, so the ellipse fits at
    // any tilt together with its blur. Radii 40 and 10 give sigma 3.5, t = 11 and v = 51, a patch
    // 103 pixels square before clipping.
    const int v = std::max(rx, ry) + t;
    const cv::Rect patchBox = cv::Rect(cx - v, cy - v, 2 * v + 1, 2 * v + 1) & cv::Rect(0, 0, W, H);
    if (patchBox.empty())
        return;
    cv::Mat patch(patchBox.size(), CV_32F, cv::Scalar(0));
    // The centre is shifted into patch coordinates; it may fall outside a clipped patch, and the
    // ellipse is then drawn in part.
    cv::ellipse(patch, cv::Point(cx - patchBox.x, cy - patchBox.y), cv::Size(rx, ry), angle, 0, 360,
                cv::Scalar(clamp01(strength)), cv::FILLED, cv::LINE_8);
    cv::Mat blurred;
    cv::GaussianBlur(patch, blurred, cv::Size(2 * t + 1, 2 * t + 1), sigma);
    // The target is a view into the mask, so the maximum is written straight into it. Taking the
    // maximum rather than a sum keeps overlapping regions within 0..1.
    cv::Mat target = mask(patchBox);
    cv::max(target, blurred, target);
}

// -1, 0 or +1 as the point lies left of, on or right of the face box's centre.
int sideOf(const Face &face, double x)
{
    // The side is judged from the position in the image, not from the landmark's name.
    return signOf(x - (face.x + face.w / 2));
}

} // namespace

std::optional<cv::Mat> Skin::faceRegions(const std::vector<Face> &faces, const Adjustments &adjustments, int width,
                                         int height)
{
    if (faces.empty())
        return std::nullopt;
    if (adjustments.eyeBags <= 0 && adjustments.foreheadWrinkle <= 0 && adjustments.eyeWrinkle <= 0 &&
        adjustments.nasolabial <= 0)
        return std::nullopt;
    cv::Mat mask(height, width, CV_32F, cv::Scalar(0));
    for (const Face &f : faces) {
        const FacePoint &right = f.landmark(FaceLandmark::rightEye);
        const FacePoint &left = f.landmark(FaceLandmark::leftEye);
        const FacePoint &nose = f.landmark(FaceLandmark::noseTip);
        // The forehead has no landmark of its own, so it is placed from the midpoint of the eyes
        // by a share of the face height.
        oval(mask, (right.x + left.x) / 2, (right.y + left.y) / 2 + kForehead.y * f.h, kForehead.rx * f.w,
             kForehead.ry * f.h, adjustments.foreheadWrinkle);
        for (const FacePoint &eye : {right, left}) {
            const int side = sideOf(f, eye.x);
            oval(mask, eye.x, eye.y + kEyeBag.y * f.h, kEyeBag.rx * f.w, kEyeBag.ry * f.h, adjustments.eyeBags);
            // Multiplying by the side mirrors the offset, so one constant serves both eyes. An eye
            // exactly on the centre line gets no sideways shift.
            oval(mask, eye.x + side * kCrowsFeet.x * f.w, eye.y + kCrowsFeet.y * f.h, kCrowsFeet.rx * f.w,
                 kCrowsFeet.ry * f.h, adjustments.eyeWrinkle);
        }
        for (const FacePoint &corner : {f.landmark(FaceLandmark::mouthRight), f.landmark(FaceLandmark::mouthLeft)}) {
            const int side = sideOf(f, corner.x);
            // The fold is centred between nose tip and mouth corner, then shifted sideways. The
            // side also flips the tilt, so the two folds mirror each other.
            oval(mask, (nose.x + corner.x) / 2 + side * kNasolabial.x * f.w, (nose.y + corner.y) / 2,
                 kNasolabial.rx * f.w, kNasolabial.ry * f.h, adjustments.nasolabial, side * -kNasolabialTilt);
        }
    }
    return mask;
}

} // namespace lumivare
