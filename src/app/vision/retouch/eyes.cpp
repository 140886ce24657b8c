// The elliptical pixel editor and the eye edits: red-eye removal, whitening of the eye whites
// and eye enlarging.
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

using namespace retouch_tuning;

// The weights sum to 1, so a grey pixel's luma equals its value.
double luma(const Rgb &p)
{
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}

// Clamping comes before the cast because an edit can leave the byte range, as when whitening lifts
// a value of 252 by 6.
uchar toByte(double v)
{
    return uchar(std::clamp(std::round(v), 0.0, 255.0));
}

constexpr int kMinEyeBox = 3;

} // namespace

// Callers must pass different limits, since their difference is the divisor. For example,
// ramp(1.85, 1.5, 2.2) is 0.5.
double EyesTeeth::ramp(double v, double lo, double hi)
{
    return std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
}

void EyesTeeth::editEllipse(cv::Mat &image, double cx, double cy, double rx, double ry, const PixelEdit &edit)
{
    retouch_util::requireBgr8(image, "elliptical pixel edit");
    // The box is rounded outwards to cover the whole ellipse, then clipped to the image. An
    // ellipse fully outside gives a negative or zero extent and is dropped by the size test below.
    const int x0 = std::max(0, int(std::floor(cx - rx)));
    const int y0 = std::max(0, int(std::floor(cy - ry)));
    const int x1 = std::min(image.cols, int(std::ceil(cx + rx)));
    const int y1 = std::min(image.rows, int(std::ceil(cy + ry)));
    if (x1 - x0 < 2 || y1 - y0 < 2)
        return;
    const cv::Rect box(x0, y0, x1 - x0, y1 - y0);
    cv::Mat patch = image(box).clone();
    for (int i = 0; i < patch.rows; ++i) {
        auto *row = patch.ptr<cv::Vec3b>(i);
        // The half pixel measures from the pixel's centre rather than its corner, which keeps the
        // ellipse symmetric about (cx, cy).
        const double dy = (y0 + i + 0.5 - cy) / ry;
        for (int j = 0; j < patch.cols; ++j) {
            const double dx = (x0 + j + 0.5 - cx) / rx;
            const double d2 = dx * dx + dy * dy;
            // The negated form also skips a NaN distance.
            if (!(d2 < 1))
                continue;
            cv::Vec3b &px = row[j];
            // OpenCV stores blue first, so the channels are swapped on the way into Rgb and back
            // again when written.
            const std::optional<Rgb> out = edit(Rgb{double(px[2]), double(px[1]), double(px[0])}, dx, dy, d2);
            if (out)
                px = cv::Vec3b(toByte(out->b), toByte(out->g), toByte(out->r));
        }
    }
    patch.copyTo(image(box));
}

// The rule is captured by value, so the returned edit stays usable after the argument is gone. The
// weight is 0.5 at d2 = 0.725.
EyesTeeth::PixelEdit EyesTeeth::weighted(const ColourRule &rule)
{
    return [rule](const Rgb &p, double, double, double d2) {
        return rule(p, 1 - std::clamp((d2 - 0.45) / 0.55, 0.0, 1.0));
    };
}

void EyesTeeth::removeRedEye(cv::Mat &source, const std::vector<Face> &faces, double strength)
{
    const ColourRule rule = [strength](const Rgb &p, double wt) -> std::optional<Rgb> {
        const double m = std::max(p.g, p.b);
        // Only clearly red pixels pass: red must be at least 50 and 1.5 times the stronger of
        // green and blue.
        if (p.r < 50 || p.r < 1.5 * m)
            return std::nullopt;
        // The ramp starts at the same ratio of 1.5, so the effect sets in without a visible step.
        // The floor of 1 avoids dividing by zero on pure red.
        const double k = wt * strength * ramp(p.r / std::max(m, 1.0), 1.5, 2.2);
        // Red moves towards the mean of green and blue. For (200, 100, 80) at full weight and
        // strength, k is about 0.71 and red falls to about 121.
        return Rgb{p.r + ((p.g + p.b) / 2 - p.r) * k, p.g, p.b};
    };
    const PixelEdit edit = weighted(rule);
    const int W = source.cols;
    const int H = source.rows;
    for (const Face &f : faces) {
        const double radius = f.w * kRedEyeRadius * W;
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)})
            editEllipse(source, eye.x * W, eye.y * H, radius, radius, edit);
    }
}

void EyesTeeth::whitenEyes(cv::Mat &source, const std::vector<Face> &faces, double strength)
{
    // Only light pixels (the whites) change: redness and yellowness are pulled out and the pixel
    // is lifted by up to 6 levels.
    const ColourRule rule = [strength](const Rgb &p, double wt) -> std::optional<Rgb> {
        // Luma 85 and below gives no effect and 130 and above the full one, which spares the iris,
        // pupil and lashes where they are dark.
        const double e = wt * ramp(luma(p), 85, 130) * strength;
        if (e <= 0)
            return std::nullopt;
        const double redExcess = std::max(0.0, p.r - (p.g + p.b) / 2);
        const double yellowExcess = std::max(0.0, (p.r + p.g) / 2 - p.b);
        // Both excesses come from the unedited colour. At e = 1, (200, 170, 150) has a red excess
        // of 40 and a yellow excess of 35 and becomes (174, 176, 177), almost neutral.
        return Rgb{p.r - 0.8 * redExcess * e + 6 * e, p.g + 6 * e, p.b + 0.6 * yellowExcess * e + 6 * e};
    };
    const PixelEdit edit = weighted(rule);
    const int W = source.cols;
    const int H = source.rows;
    for (const Face &f : faces) {
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)})
            editEllipse(source, eye.x * W, eye.y * H, f.w * kEyeWhite.rx * W, f.h * kEyeWhite.ry * H, edit);
    }
}

cv::Mat EyesTeeth::enlargeEyes(const cv::Mat &source, const std::vector<Face> &faces, double strength)
{
    cv::Mat out = source.clone();
    const double a = retouch_util::clamp01(strength);
    const int W = source.cols;
    const int H = source.rows;
    for (const Face &f : faces) {
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)}) {
            const double cx = eye.x * W;
            const double cy = eye.y * H;
            const double R = f.w * kEnlargeRadius * W;
            const int x0 = std::max(0, int(std::floor(cx - R)));
            const int y0 = std::max(0, int(std::floor(cy - R)));
            const int bw = std::min(W, int(std::ceil(cx + R))) - x0;
            const int bh = std::min(H, int(std::ceil(cy + R))) - y0;
            // Skips boxes too small to warp, including the negative sizes of an eye outside the
            // frame.
            if (bw <= kMinEyeBox || bh <= kMinEyeBox)
                continue;
            cv::Mat mapX(bh, bw, CV_32F);
            cv::Mat mapY(bh, bw, CV_32F);
            for (int k = 0; k < bh; ++k) {
                float *mx = mapX.ptr<float>(k);
                float *my = mapY.ptr<float>(k);
                const double dy = y0 + k - cy;
                for (int l = 0; l < bw; ++l) {
                    const double dx = x0 + l - cx;
                    const double u = (dx * dx + dy * dy) / (R * R);
                    // The map tells where each output pixel reads from, so a factor below 1 reads
                    // nearer the centre and magnifies. The pull is strongest at the centre, a
                    // quarter of that at u = 0.5, and zero at the rim, where the warp joins the
                    // untouched surroundings without a seam.
                    const double v = u >= 1 ? 1 : 1 - a * kEnlargeMax * (1 - u) * (1 - u);
                    // Coordinates are made relative to the patch, because remap reads from the
                    // patch and not from the whole image.
                    mx[l] = float(dx * v + cx - x0);
                    my[l] = float(dy * v + cy - y0);
                }
            }
            // Eyes run in order on the output, so a later eye's box sees the earlier edits.
            const cv::Rect box(x0, y0, bw, bh);
            const cv::Mat patch = out(box).clone();
            cv::Mat warped;
            cv::remap(patch, warped, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REFLECT);
            warped.copyTo(out(box));
        }
    }
    return out;
}

} // namespace lumivare
