// The regions of neck lines, lip lines and stubble, and the speck-free target of stubble removal.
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

// A filled ellipse written into the mask (later ovals overwrite earlier ones); centre and radii
// are fractions of the mask's width (x) and height (y).
void oval(cv::Mat &mask, double cx, double cy, double rx, double ry, double value)
{
    if (value <= 0)
        return;
    const int W = mask.cols;
    const int H = mask.rows;
    cv::ellipse(mask, cv::Point(int(std::lround(cx * W)), int(std::lround(cy * H))),
                cv::Size(std::max(1, int(std::lround(rx * W))), std::max(1, int(std::lround(ry * H)))), 0, 0, 360,
                cv::Scalar::all(clamp01(value)), cv::FILLED, cv::LINE_8);
}

void stubbleOvals(cv::Mat &mask, const Face &f)
{
    const int W = mask.cols;
    const int H = mask.rows;
    const FacePoint &m3 = f.landmark(FaceLandmark::mouthRight);
    const FacePoint &m4 = f.landmark(FaceLandmark::mouthLeft);
    const double mx = (m3.x + m4.x) / 2;
    const double my = (m3.y + m4.y) / 2;
    const double chin = f.y + f.h;
    oval(mask, mx, (f.landmark(FaceLandmark::noseTip).y + my) / 2, kUpperLipStubble.rx * f.w, kUpperLipStubble.ry * f.h,
         1);
    oval(mask, mx, chin + kChinStubble.y * f.h, kChinStubble.rx * f.w, kChinStubble.ry * f.h, 1);
    for (const FacePoint &p : {m3, m4})
        oval(mask, p.x + signOf(p.x - (f.x + f.w / 2)) * kCheekStubble.x * f.w, my + kCheekStubble.y * f.h,
             kCheekStubble.rx * f.w, kCheekStubble.ry * f.h, 1);
    // The lips themselves are cut out.
    const double mw = std::abs(m4.x - m3.x);
    cv::ellipse(mask, cv::Point(int(std::lround(mx * W)), int(std::lround(my * H))),
                cv::Size(std::max(1, int(std::lround(kLipsCut.rx * mw * W))),
                         std::max(1, int(std::lround(kLipsCut.ry * mw * W)))),
                0, 0, 360, cv::Scalar::all(0), cv::FILLED, cv::LINE_8);
}

} // namespace

std::optional<cv::Mat> Skin::lineRegions(const std::vector<Face> &faces, const Adjustments &adjustments, int width,
                                         int height, bool stubble)
{
    if (faces.empty())
        return std::nullopt;
    cv::Mat mask(height, width, CV_32F, cv::Scalar(0));
    double sigma = 1;
    for (const Face &f : faces)
        sigma = std::max(sigma, kLineSoftness * f.w * width);
    for (const Face &f : faces) {
        if (stubble) {
            stubbleOvals(mask, f);
            continue;
        }
        const FacePoint &m3 = f.landmark(FaceLandmark::mouthRight);
        const FacePoint &m4 = f.landmark(FaceLandmark::mouthLeft);
        oval(mask, f.x + f.w / 2, f.y + f.h + kNeckLines.y * f.h, kNeckLines.rx * f.w, kNeckLines.ry * f.h,
             adjustments.neckLines);
        oval(mask, (m3.x + m4.x) / 2, (m3.y + m4.y) / 2, kLipLines.rx * f.w, kLipLines.ry * f.h, adjustments.lipLines);
    }
    const int k = 2 * int(std::ceil(3 * sigma)) + 1;
    cv::Mat blurred;
    cv::GaussianBlur(mask, blurred, cv::Size(k, k), sigma);
    return blurred;
}

cv::Mat Skin::removeSpecks(const cv::Mat &source, double faceWidth)
{
    const int k = std::clamp(int(std::lround(kSpeckSize * faceWidth)), 3, 25) | 1;
    const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(k, k));
    cv::Mat closed;
    // OpenCV's own border value for morphology: a zero border would darken a band along the
    // edges in the erosion half of the closing.
    cv::morphologyEx(source, closed, cv::MORPH_CLOSE, element, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
    cv::Mat blurred;
    cv::GaussianBlur(closed, blurred, cv::Size(k, k), k / 3.0);
    cv::Mat result;
    blurred.convertTo(result, CV_32FC3);
    return result;
}

} // namespace lumivare
