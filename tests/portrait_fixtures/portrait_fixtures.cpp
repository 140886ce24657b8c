#include "portrait_fixtures/portrait_fixtures.h"

#include <memory>

namespace lumivare::testing {

namespace {

PhotoAnalysis::Planes planesOf(const std::map<Segment, PhotoAnalysis::Plane> &given)
{
    PhotoAnalysis::Planes planes;
    for (Segment s : kAllSegments) {
        const auto found = given.find(s);
        planes[size_t(s)] = std::make_shared<const PhotoAnalysis::Plane>(
            found == given.end() ? PhotoAnalysis::Plane(PhotoAnalysis::kPlaneCells, 0.0f) : found->second);
    }
    return planes;
}

} // namespace

PhotoAnalysis uniformAnalysis(const std::map<Segment, float> &levels, std::vector<Face> faces)
{
    std::map<Segment, PhotoAnalysis::Plane> given;
    for (const auto &[segment, level] : levels)
        given[segment] = PhotoAnalysis::Plane(PhotoAnalysis::kPlaneCells, level);
    return PhotoAnalysis(planesOf(given), std::move(faces));
}

PhotoAnalysis splitAnalysis(Segment left, Segment right, std::vector<Face> faces)
{
    constexpr int side = PhotoAnalysis::kPlaneSide;
    PhotoAnalysis::Plane l(PhotoAnalysis::kPlaneCells, 0.0f);
    PhotoAnalysis::Plane r(PhotoAnalysis::kPlaneCells, 0.0f);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            (j < side / 2 ? l : r)[size_t(i * side + j)] = 1.0f;
    return PhotoAnalysis(planesOf({{left, l}, {right, r}}), std::move(faces));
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

bool samePixels(const cv::Mat &a, const cv::Mat &b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

} // namespace lumivare::testing
