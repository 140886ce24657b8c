/*
 * Judges a photo for shake, blur, closed eyes and bad exposure. The check works on a grey copy and
 * keeps the faces wide enough to measure, largest first. Blur and exposure come from the largest
 * face, or from the whole frame when no face is kept. Eyes are measured on each kept face, and the
 * least open pair decides. Fixed limits then turn these numbers into issues, with separate
 * exposure limits for a face and for a whole frame.
 */
#include "vision/shot_quality.h"

#include "vision/photo_analysis.h"
#include "vision/quality_measures.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr double kMinFacePixels = 48;
constexpr int kWholeSharpnessSide = 640;
constexpr int kFaceSharpnessSide = 320;
constexpr int kWholeExposureSide = 400;
constexpr int kFaceExposureSide = 200;

// The eye patch: 56 x 32 pixels, one pixel a hundredth of the eye distance, the eye at (28, 16).
constexpr int kPatchWidth = 56;
constexpr int kPatchHeight = 32;
constexpr int kProfileFirstColumn = 18; // round(0.32 x 56)
constexpr int kProfileEndColumn = 38;   // round(0.68 x 56), excluded
constexpr int kReferenceIndex = 1433;   // the 80th percentile of the 1792 patch pixels
constexpr int kDarkestFirstRow = 6;
constexpr int kDarkestLastRow = 25;
constexpr double kMinEyeDistance = 28;
constexpr double kMinEyeDistanceOfFaceWidth = 0.28;

constexpr double kEyesClosedBelow = 0.065;

// The height of the dark band (lid and lashes, or the iris) across one eye, as a fraction of the
// eye distance; 1 when the patch shows no band to measure.
double eyeGap(const cv::Mat &grey, double eyeX, double eyeY, double dist, double angle)
{
    // Image pixels per patch pixel: 0.5 at an eye distance of 50. This scaling makes a count of
    // patch rows a fraction of the eye distance at any face size.
    const double s = dist / 100.0;
    const double c = std::cos(angle) * s, n = std::sin(angle) * s;
    const double cu = kPatchWidth / 2.0, cv_ = kPatchHeight / 2.0;
    // Patch pixel (u, v) reads the grey image at eye + s R(angle) (u - 28, v - 16).
    const cv::Matx23d toImage(c, -n, eyeX - c * cu + n * cv_, n, c, eyeY - n * cu - c * cv_);
    cv::Mat patch;
    // The matrix already leads from patch to image, hence the inverse-map flag. Replicated borders
    // keep an eye near the image edge from gaining black rows that would pass for a dark band.
    cv::warpAffine(grey, patch, toImage, cv::Size(kPatchWidth, kPatchHeight), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REPLICATE);

    std::array<double, kPatchHeight> profile{};
    std::vector<std::uint8_t> all;
    all.reserve(kPatchWidth * kPatchHeight);
    for (int v = 0; v < kPatchHeight; ++v) {
        const std::uint8_t *row = patch.ptr<std::uint8_t>(v);
        all.insert(all.end(), row, row + kPatchWidth);
        double sum = 0;
        for (int u = kProfileFirstColumn; u < kProfileEndColumn; ++u)
            sum += row[u];
        // Only the middle 20 columns enter the row mean, which keeps the outer parts of the patch
        // from diluting the band.
        profile[v] = sum / (kProfileEndColumn - kProfileFirstColumn);
    }
    // This reorders the values, which is harmless because they are a copy and the profile is
    // already built.
    std::nth_element(all.begin(), all.begin() + kReferenceIndex, all.end());
    const double reference = all[kReferenceIndex];

    // The band's darkest row must lie in rows 6 to 25, though the band itself may grow beyond
    // them.
    int darkest = kDarkestFirstRow;
    for (int v = kDarkestFirstRow + 1; v <= kDarkestLastRow; ++v) {
        if (profile[v] < profile[darkest])
            darkest = v;
    }
    const double dark = profile[darkest];
    // Too little contrast or too dark a patch counts as open, not closed. At reference 150 the
    // darkest row must be at least 18 levels lower.
    if (reference - dark < 0.12 * reference || reference < 40)
        return 1.0;

    // The band ends where the profile climbs halfway back: reference 150 and dark 50 put the limit
    // at 100. Six rows below it give 0.06, which counts as closed; seven give 0.07, which does
    // not.
    const double threshold = dark + (reference - dark) / 2;
    int top = darkest, bottom = darkest;
    while (top > 0 && profile[top - 1] < threshold)
        --top;
    while (bottom < kPatchHeight - 1 && profile[bottom + 1] < threshold)
        ++bottom;
    return (bottom - top + 1) / 100.0;
}

} // namespace

std::array<double, 4> ShotQuality::directionalBlur(const std::vector<std::uint8_t> &pixels, int width, int height)
{
    CV_Assert(width >= 0 && height >= 0 && pixels.size() >= size_t(width) * size_t(height));
    return quality::directionalBlur(pixels.data(), width, height);
}

std::optional<double> ShotQuality::eyeOpenness(const cv::Mat &grey, const Face &face)
{
    CV_Assert(grey.type() == CV_8UC1);
    const double W = grey.cols, H = grey.rows;
    const FacePoint &a = face.landmark(FaceLandmark::rightEye);
    const FacePoint &b = face.landmark(FaceLandmark::leftEye);
    const double ax = a.x * W, ay = a.y * H, bx = b.x * W, by = b.y * H;
    const double dist = std::hypot(bx - ax, by - ay);
    // Eyes close together for the face width, as in a head turned sideways, give no answer: a face
    // 200 pixels wide needs 56 pixels between them.
    if (dist < kMinEyeDistance || dist < kMinEyeDistanceOfFaceWidth * face.w * W)
        return std::nullopt;
    const double angle = std::atan2(by - ay, bx - ax);
    // The more open eye decides, so a wink of 0.05 and 0.12 yields 0.12 and is not reported as
    // closed.
    return std::max(eyeGap(grey, ax, ay, dist, angle), eyeGap(grey, bx, by, dist, angle));
}

QualityReport ShotQuality::check(const cv::Mat &image, const PhotoAnalysis *analysis)
{
    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    const int W = grey.cols, H = grey.rows;

    std::vector<Face> faces;
    if (analysis) {
        for (const Face &face : analysis->faces()) {
            if (face.w * W >= kMinFacePixels)
                faces.push_back(face);
        }
        // The front face supplies blur and exposure below; equal areas keep their order from the
        // analysis.
        std::stable_sort(faces.begin(), faces.end(), [](const Face &l, const Face &r) { return l.area() > r.area(); });
    }
    const bool withFace = !faces.empty();
    const cv::Rect whole(0, 0, W, H);

    std::array<double, 4> blur{};
    quality::Exposure light;
    if (withFace) {
        const Face &f = faces.front();
        const cv::Rect box =
            quality::clampRect(W, H, (f.x - 0.1 * f.w) * W, (f.y - 0.1 * f.h) * H, 1.2 * f.w * W, 1.2 * f.h * H);
        const quality::GreySample sharp = quality::sample(grey, box, kFaceSharpnessSide);
        blur = quality::directionalBlur(sharp.bytes.data(), sharp.width, sharp.height);
        // The inner 60 % by 70 % of the face box leaves out its rim, where hair and background
        // would shift the exposure.
        const cv::Rect inner =
            quality::clampRect(W, H, (f.x + 0.2 * f.w) * W, (f.y + 0.15 * f.h) * H, 0.6 * f.w * W, 0.7 * f.h * H);
        light = quality::exposure(quality::sample(grey, inner, kFaceExposureSide).bytes);
    } else {
        blur = quality::sharpestTile(quality::sample(grey, whole, kWholeSharpnessSide));
        light = quality::exposure(quality::sample(grey, whole, kWholeExposureSide).bytes);
    }
    const auto [lo, hi] = std::minmax_element(blur.begin(), blur.end());

    std::optional<double> eyes;
    for (const Face &face : faces) {
        const std::optional<double> openness = eyeOpenness(grey, face);
        // Faces without a measurement are skipped; if none has one, eyes stays empty and no closed
        // eyes are reported.
        if (openness && (!eyes || *openness < *eyes))
            eyes = openness;
    }

    QualityReport report;
    // Shake shows as blur that differs by direction: 0.30 to 0.50 is shake, while an even 0.55 to
    // 0.60 is blurry. The two are never reported together.
    if (*hi - *lo > 0.14 && *hi > 0.44)
        report.issues.insert(QualityIssue::shake);
    else if (*lo > 0.52)
        report.issues.insert(QualityIssue::blurry);
    if (eyes && *eyes < kEyesClosedBelow)
        report.issues.insert(QualityIssue::eyesClosed);
    // On a face either sign is enough, but a whole frame needs both, so a bright window in a frame
    // of mean 150 does not count.
    const bool tooBright =
        withFace ? (light.clipped > 0.12 || light.mean > 228) : (light.clipped > 0.3 && light.mean > 200);
    if (tooBright)
        report.issues.insert(QualityIssue::overexposed);
    if (light.mean < (withFace ? 62 : 47))
        report.issues.insert(QualityIssue::underexposed);
    return report;
}

} // namespace lumivare
