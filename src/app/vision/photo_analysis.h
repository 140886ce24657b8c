#pragma once
// The analysis of one photo: six class planes from the person-segmentation network and the faces
// found by the face detector. Immutable once built and free of native memory (the planes are
// plain value arrays), so a worker caches analyses and shares them between jobs; narrowing an
// analysis with only() shares the planes and faces it does not change. An analysis holds what
// the installed networks allow: no planes without the segmenter, no faces without the detector.

#include "vision/face.h"
#include "vision/segment.h"

#include <QList>

#include <opencv2/core.hpp>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace lumivare {

class AiModels;

class PhotoAnalysis {
public:
    static constexpr int kPlaneSide = 256;
    static constexpr int kPlaneCells = kPlaneSide * kPlaneSide;
    // Faces are searched at a long side of at most this many pixels.
    static constexpr int kFaceSearchSide = 640;
    // One class plane: 256 x 256 probabilities, row-major, row 0 at the top.
    using Plane = std::vector<float>;
    using Planes = std::array<std::shared_ptr<const Plane>, kSegmentCount>;

    // Throws std::invalid_argument unless every plane is present and has 65,536 values.
    PhotoAnalysis(Planes planes, std::vector<Face> faces);
    // The analysis of a photo whose faces were searched but that was not segmented.
    static PhotoAnalysis withoutPlanes(std::vector<Face> faces);
    // The analysis of a photo that was segmented but whose faces were not searched.
    static PhotoAnalysis withoutFaces(Planes planes);

    // Segmentation, then face detection, of an 8-bit BGR image (read, never changed), each only
    // when its network is installed. Throws StateError "AI models are not available" when
    // neither is.
    static PhotoAnalysis analyze(const cv::Mat &image, AiModels &models);
    // The faces of an 8-bit BGR image, searched at a long side of at most 640 pixels, in the
    // detector's order (possibly none).
    static std::vector<Face> detectFaces(const cv::Mat &image, AiModels &models);

    // Whether the class planes are there (the segmenter ran) and whether the faces were
    // searched (the detector ran; the list may still be empty).
    bool segmented() const { return segmented_; }
    bool facesSearched() const { return facesSearched_; }

    // Only of a segmented analysis.
    const Plane &plane(Segment segment) const { return *planes_[static_cast<int>(segment)]; }
    const Planes &planes() const { return planes_; }
    const std::vector<Face> &faces() const { return *faces_; }

    // The sum of the chosen planes at width x height (a new CV_32FC1 matrix, the caller's),
    // feathered by a Gaussian blur whose sigma is `feather` times the longer side. Throws
    // std::logic_error for an analysis that was not segmented.
    cv::Mat mask(const std::set<Segment> &segments, int width, int height, double feather = 0.004) const;

    // The face with the largest box (the first of equals), or none without faces.
    std::optional<Face> mainFace() const;

    // This analysis narrowed to the faces nearest the picked positions (x0, y0, x1, y1, ... as
    // fractions of the image): the person planes fade out around the faces not picked. Answers
    // this analysis itself when nothing or everything is picked.
    PhotoAnalysis only(const QList<double> &points) const;

private:
    PhotoAnalysis() = default;
    static Planes segment(const cv::Mat &image, AiModels &models);

    Planes planes_;
    std::shared_ptr<const std::vector<Face>> faces_;
    bool segmented_ = true;
    bool facesSearched_ = true;
};

} // namespace lumivare
