#pragma once
// The portrait retouch: every face-aware edit of an Adjustments record in its fixed order, run by
// the render pipeline's portrait hook and by the export's reduced copy. The routines it calls are
// grouped by what they touch in vision/retouch.

#include "engine/model/adjustments.h"
#include "vision/photo_analysis.h"

#include <QStringList>

#include <opencv2/core.hpp>

namespace lumivare {

// The edits of a record that an analysis cannot serve, as JSON keys in field order.
struct UnservedEdits {
    QStringList withoutPlanes; // they work through the class planes, and the photo was not segmented
    QStringList withoutFaces;  // they need faces, and none were searched for

    bool empty() const { return withoutPlanes.isEmpty() && withoutFaces.isEmpty(); }
};

class AiRetouch {
public:
    AiRetouch() = delete;

    // What apply will skip of the record's edits for lack of a network.
    static UnservedEdits unserved(const Adjustments &adjustments, const PhotoAnalysis &analysis);

    // The retouched photo: a new 8-bit BGR image of the same size. Takes over the 8-bit BGR
    // image (pass it with std::move) and releases it on every path; with nothing to do the
    // result is an equal copy. The analysis is used as given (the caller narrows it to the
    // chosen faces). Throws std::invalid_argument for any other image type.
    static cv::Mat apply(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis &analysis);
};

} // namespace lumivare
