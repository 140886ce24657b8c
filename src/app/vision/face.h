#pragma once
// One detected face. Every value is a fraction 0..1 of the analysed image's width (x values) or
// height (y values), so callers use faces at any resolution.

#include "engine/model/fraction_rect.h"

#include <array>

namespace lumivare {

struct FacePoint {
    double x = 0;
    double y = 0;
    bool operator==(const FacePoint &) const = default;
};

// The detector's landmark order and naming (the person's own right and left).
enum class FaceLandmark { rightEye = 0, leftEye = 1, noseTip = 2, mouthRight = 3, mouthLeft = 4 };

struct Face {
    double x = 0; // top-left corner of the box
    double y = 0;
    double w = 0;
    double h = 0;
    std::array<FacePoint, 5> landmarks{};

    const FacePoint &landmark(FaceLandmark which) const { return landmarks[static_cast<int>(which)]; }
    double area() const { return w * h; }
    FractionRect box() const { return {x, y, w, h}; }
    bool operator==(const Face &) const = default;
};

} // namespace lumivare
