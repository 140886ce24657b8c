#include "retouch_fixtures.h"

#include <opencv2/core.hpp>

#include <memory>

namespace lumivare::testing {

PhotoAnalysis uniformAnalysis(const std::map<Segment, float> &levels, std::vector<Face> faces)
{
    PhotoAnalysis::Planes planes;
    for (Segment s : kAllSegments) {
        const auto found = levels.find(s);
        const float level = found == levels.end() ? 0.0f : found->second;
        planes[size_t(s)] = std::make_shared<const PhotoAnalysis::Plane>(PhotoAnalysis::kPlaneCells, level);
    }
    return PhotoAnalysis(std::move(planes), std::move(faces));
}

Face faceIn(double x, double y, double w, double h)
{
    Face f{x, y, w, h, {}};
    f.landmarks[0] = {x + 0.3 * w, y + 0.4 * h};
    f.landmarks[1] = {x + 0.7 * w, y + 0.4 * h};
    f.landmarks[2] = {x + 0.5 * w, y + 0.6 * h};
    f.landmarks[3] = {x + 0.35 * w, y + 0.8 * h};
    f.landmarks[4] = {x + 0.65 * w, y + 0.8 * h};
    return f;
}

cv::Mat uniformImage(int width, int height, const cv::Vec3b &bgr)
{
    return cv::Mat(height, width, CV_8UC3, cv::Scalar(bgr[0], bgr[1], bgr[2]));
}

cv::Mat horizontalRamp(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b::all(uchar(x));
    return image;
}

cv::Mat verticalRamp(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        image.row(y).setTo(cv::Scalar::all(y));
    return image;
}

cv::Mat texturedImage(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at<cv::Vec3b>(y, x) =
                cv::Vec3b(uchar(140 + (x * 7 + y * 3) % 30), uchar(170 + (x * 5 + y * 11) % 30), uchar(190 + (x * 3 + y * 5) % 30));
    return image;
}

cv::Vec3b at(const cv::Mat &image, int x, int y)
{
    return image.at<cv::Vec3b>(y, x);
}

double maxDifference(const cv::Mat &a, const cv::Mat &b)
{
    return cv::norm(a, b, cv::NORM_INF);
}

bool samePixels(const cv::Mat &a, const cv::Mat &b)
{
    return a.size() == b.size() && a.type() == b.type() && maxDifference(a, b) == 0;
}

} // namespace lumivare::testing
