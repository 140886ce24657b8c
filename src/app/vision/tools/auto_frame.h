#pragma once
// Automatic framing: a head-and-shoulders crop around the main face in the aspect of a frame
// style.

#include "engine/model/adjustments.h"
#include "engine/model/fraction_rect.h"
#include "engine/model/frame_style.h"
#include "vision/face.h"

#include <optional>
#include <vector>

namespace lumivare {

class AutoFrame {
public:
    // The crop around the face with the largest box (the first of equals) in a width x height
    // image; none without faces. The frame keeps the style's aspect and shrinks only when it
    // would not fit.
    static std::optional<FractionRect> frameFor(const std::vector<Face> &faces, int width, int height,
                                                FrameStyle style);

    // The adjustments with that frame and the style's crop ratio; unchanged without faces.
    static Adjustments framed(const Adjustments &adjustments, const std::vector<Face> &faces, int width, int height,
                              FrameStyle style);
};

} // namespace lumivare
