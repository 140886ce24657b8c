// Blemish removal: small spots darker than their median surroundings, inside the chosen classes,
// are inpainted from around them.
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"
#include "vision/retouch/skin.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare {

namespace {

using namespace retouch_tuning;

// Clears an ellipse of the binary skin mask (centre and radii in pixels).
void protect(cv::Mat &skin, double cx, double cy, double rx, double ry)
{
    // Each half-axis is rounded to whole pixels and kept at 1 or more, so a tiny face still clears
    // a spot around the landmark.
    const cv::Point centre(int(std::lround(cx)), int(std::lround(cy)));
    const cv::Size axes(std::max(1, int(std::lround(rx))), std::max(1, int(std::lround(ry))));
    cv::ellipse(skin, centre, axes, 0, 0, 360, cv::Scalar(0), cv::FILLED);
}

// Landmarks and radii are image or face fractions, so each is scaled to pixels by W or H before it
// is drawn. The mask is edited in place.
void protectFeaturesOf(cv::Mat &skin, const std::vector<Face> &faces)
{
    const int W = skin.cols;
    const int H = skin.rows;
    for (const Face &f : faces) {
        for (const FacePoint &eye : {f.landmark(FaceLandmark::rightEye), f.landmark(FaceLandmark::leftEye)})
            protect(skin, eye.x * W, (eye.y + kKeepEye.y * f.h) * H, kKeepEye.rx * f.w * W, kKeepEye.ry * f.h * H);
        const FacePoint &nose = f.landmark(FaceLandmark::noseTip);
        protect(skin, nose.x * W, nose.y * H, kKeepNose.rx * f.w * W, kKeepNose.ry * f.h * H);
        // The mouth ellipse sits midway between the corners and takes its width from their
        // distance, so it follows a wide or narrow mouth. The absolute value keeps the radius
        // positive whichever corner lies further left.
        const FacePoint &m3 = f.landmark(FaceLandmark::mouthRight);
        const FacePoint &m4 = f.landmark(FaceLandmark::mouthLeft);
        protect(skin, (m3.x + m4.x) / 2 * W, (m3.y + m4.y) / 2 * H, kKeepMouth.rx * std::abs(m4.x - m3.x) * W,
                kKeepMouth.ry * f.h * H);
    }
}

} // namespace

cv::Mat Skin::removeBlemishes(const cv::Mat &image, const PhotoAnalysis &analysis, double amount,
                              const std::set<Segment> &on, bool protectFeatures)
{
    retouch_util::requireBgr8(image, "removeBlemishes");
    const int W = image.cols;
    const int H = image.rows;
    const double L = std::max(W, H);
    const std::optional<Face> main = analysis.mainFace();
    // The main face's width in pixels sets the scale of the median window and of the largest spot;
    // without a face a share of the long side stands in.
    const double e = main ? main->w * W : L * kNoFaceWidth;

    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    // A median window must be odd, so the lowest bit is set: 10 becomes 11. Both clamp limits are
    // odd too, which keeps the result valid.
    const int aperture = std::clamp(int(std::lround(kBlemishMedian * e)) | 1, 3, 41);
    cv::Mat median;
    cv::medianBlur(grey, median, aperture);
    cv::Mat dark;
    cv::subtract(median, grey, dark); // saturating: only pixels darker than around them remain
    cv::Mat candidates;
    // A higher amount accepts fainter spots: the difference must exceed 30 at amount 0, 22 at 0.5
    // and 14 at 1.
    cv::threshold(dark, candidates, 30 - 16 * retouch_util::clamp01(amount), 255, cv::THRESH_BINARY);

    cv::Mat skin = retouch_util::hardMask(analysis.mask(on, W, H, 0));
    if (protectFeatures)
        protectFeaturesOf(skin, analysis.faces());

    cv::Mat spots;
    cv::bitwise_and(candidates, skin, spots);
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(spots, labels, stats, centroids, 8, CV_32S);

    // Larger dark areas, such as hair or shadow, are no blemishes; the limit is the area of a disc
    // whose radius scales with the face.
    const double maxArea = std::numbers::pi * (kBlemishRadius * e) * (kBlemishRadius * e);
    // Label 0 is the background of the component map and keeps its 0, which is why the loop starts
    // at 1.
    std::vector<uchar> isBlemish(size_t(count), 0);
    for (int label = 1; label < count; ++label)
        isBlemish[size_t(label)] = stats.at<int>(label, cv::CC_STAT_AREA) <= maxArea ? 255 : 0;
    cv::Mat blemishes(H, W, CV_8U);
    for (int y = 0; y < H; ++y) {
        const int *l = labels.ptr<int>(y);
        uchar *b = blemishes.ptr<uchar>(y);
        for (int x = 0; x < W; ++x)
            b[x] = isBlemish[size_t(l[x])];
    }
    cv::Mat dilated;
    // Growing the spots by up to two pixels takes in their soft rims, so the inpainting does not
    // draw on darkened edge pixels.
    cv::dilate(blemishes, dilated, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));

    cv::Mat result;
    // The inpainting radius stays 3 up to a long side of 1800 pixels, then grows: 6000 gives 10.
    cv::inpaint(image, dilated, result, std::max(3.0, L / 600), cv::INPAINT_TELEA);
    return result;
}

} // namespace lumivare
