// The views that the retouch, quality, framing and ID-photo features ask of an analysis.
#include "vision/photo_analysis.h"

#include "engine/pixels/parallel_ops.h"
#include "vision/face_pick.h"
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumivare {

namespace {

// Measured in plane cells: the hard border between two people's areas becomes a ramp about 9 of
// 256 cells wide.
constexpr int kOwnershipBlur = 9;

// The person's ellipse: head and body, centred one and a half face heights below the top of
// the face box.
double ownershipDistance(const Face &f, double cx, double cy)
{
    // The result is a squared distance in ellipse units, 1 on the edge, with half-axes of 1.4 face
    // widths and 2.6 face heights. A face box with y 0.2 and h 0.1 gives a centre at 0.35 and an
    // ellipse from 0.09 down to 0.61.
    const double dx = (cx - (f.x + f.w / 2)) / (1.4 * f.w);
    const double dy = (cy - (f.y + 1.5 * f.h)) / (2.6 * f.h);
    return dx * dx + dy * dy;
}

} // namespace

PhotoAnalysis::PhotoAnalysis(Planes planes, std::vector<Face> faces)
    : planes_(std::move(planes)), faces_(std::make_shared<const std::vector<Face>>(std::move(faces)))
{
    // The null test has to come first, because the size is read through the same pointer.
    for (const auto &plane : planes_) {
        if (!plane || plane->size() != size_t(kPlaneCells))
            throw std::invalid_argument("a class plane must hold 256 x 256 values");
    }
}

PhotoAnalysis PhotoAnalysis::withoutPlanes(std::vector<Face> faces)
{
    // The private default constructor is needed here: the public one would reject the null planes
    // that this analysis keeps. plane() dereferences them, so callers check segmented() first.
    PhotoAnalysis analysis;
    analysis.faces_ = std::make_shared<const std::vector<Face>>(std::move(faces));
    analysis.segmented_ = false;
    return analysis;
}

PhotoAnalysis PhotoAnalysis::withoutFaces(Planes planes)
{
    PhotoAnalysis analysis(std::move(planes), {});
    analysis.facesSearched_ = false;
    return analysis;
}

cv::Mat PhotoAnalysis::mask(const std::set<Segment> &segments, int width, int height, double feather) const
{
    if (!segmented_)
        throw std::logic_error("a mask of an analysis without class planes");
    // The planes add up cell by cell without clipping; an empty set of segments gives a mask of
    // zeros.
    cv::Mat sum(kPlaneSide, kPlaneSide, CV_32F, cv::Scalar(0));
    float *s = sum.ptr<float>();
    for (Segment segment : segments) {
        const Plane &p = plane(segment);
        for (int cell = 0; cell < kPlaneCells; ++cell)
            s[cell] += p[cell];
    }
    cv::Mat resized;
    cv::resize(sum, resized, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    // With the default feather a longer side of 1000 gives sigma 4 and a 25-pixel kernel, while a
    // side below 125 falls under 0.5 and skips the blur.
    const double sigma = std::max(width, height) * feather;
    if (sigma < 0.5)
        return resized;
    const int k = 2 * int(std::ceil(3 * sigma)) + 1;
    cv::Mat blurred;
    parallel_ops::gaussianBlur(resized, blurred, cv::Size(k, k), sigma, 0);
    return blurred;
}

std::optional<Face> PhotoAnalysis::mainFace() const
{
    const std::vector<Face> &all = faces();
    if (all.empty())
        return std::nullopt;
    const Face *best = &all.front();
    for (const Face &face : all) {
        if (face.area() > best->area())
            best = &face;
    }
    return *best;
}

PhotoAnalysis PhotoAnalysis::only(const QList<double> &points) const
{
    const std::vector<Face> &all = faces();
    // With at most one face there is nobody to separate, and with fewer than two numbers there is
    // no complete position.
    if (points.size() < 2 || all.size() <= 1)
        return *this;

    std::vector<FractionRect> boxes;
    boxes.reserve(all.size());
    for (const Face &face : all)
        boxes.push_back(face.box());
    const std::set<int> chosen = pickedFaces(boxes, points);
    std::vector<bool> picked(all.size(), false);
    for (const int f : chosen)
        picked[size_t(f)] = true;
    const auto pickedCount = std::count(picked.begin(), picked.end(), true);
    if (pickedCount == 0 || size_t(pickedCount) == all.size())
        return *this;

    std::vector<Face> kept;
    for (size_t f = 0; f < all.size(); ++f) {
        if (picked[f])
            kept.push_back(all[f]);
    }
    // Narrowing keeps the unsegmented state; the ownership map below would have no planes to fade.
    if (!segmented_)
        return withoutPlanes(std::move(kept));

    // Each cell goes to the face with the nearest ellipse, however far away, and gets 1 if that
    // face is picked, else 0. On equal distances the earlier face keeps the cell.
    cv::Mat ownership(kPlaneSide, kPlaneSide, CV_32F);
    for (int i = 0; i < kPlaneSide; ++i) {
        float *row = ownership.ptr<float>(i);
        const double cy = (i + 0.5) / kPlaneSide;
        for (int j = 0; j < kPlaneSide; ++j) {
            const double cx = (j + 0.5) / kPlaneSide;
            size_t owner = 0;
            double ownerE = ownershipDistance(all[0], cx, cy);
            for (size_t f = 1; f < all.size(); ++f) {
                const double e = ownershipDistance(all[f], cx, cy);
                if (e < ownerE) {
                    owner = f;
                    ownerE = e;
                }
            }
            row[j] = picked[owner] ? 1.0f : 0.0f;
        }
    }
    cv::Mat smooth;
    cv::blur(ownership, smooth, cv::Size(kOwnershipBlur, kOwnershipBlur));
    // One pointer walks all rows, which works because the blur has just allocated a continuous
    // matrix.
    const float *weight = smooth.ptr<float>();

    // Copies six pointers, not the values. The loop then puts new planes in the four person slots,
    // so the source analysis stays unchanged and the other planes remain shared.
    Planes narrowed = planes_;
    for (Segment person : {Segment::hair, Segment::bodySkin, Segment::faceSkin, Segment::clothes}) {
        const Plane &source = plane(person);
        auto faded = std::make_shared<Plane>(kPlaneCells);
        // Beside a straight border, a cell whose blur window is 5/9 picked keeps 0.9 * 5/9 = 0.5
        // of a 0.9 probability.
        for (int cell = 0; cell < kPlaneCells; ++cell)
            (*faded)[cell] = source[cell] * weight[cell];
        narrowed[static_cast<int>(person)] = std::move(faded);
    }
    return PhotoAnalysis(std::move(narrowed), std::move(kept));
}

} // namespace lumivare
