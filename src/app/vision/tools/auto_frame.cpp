/*
 * Turns detected face boxes into a crop held in fractions of the image. The largest face sets the
 * head height in pixels, the style turns that into a frame height and width, and the frame is then
 * shrunk and shifted until it lies inside the image. The adjustments are returned with the result
 * written in, or as they came when there is no face.
 */
#include "vision/tools/auto_frame.h"

#include <algorithm>

namespace lumivare {

namespace {

// Where the face box puts the top of the head, above the box's top, as a share of its height.
constexpr double kHeadAboveBox = 0.45;

// Reads front() first, so the list must not be empty; frameFor returns before this call when it
// is.
const Face &largestFace(const std::vector<Face> &faces)
{
    const Face *best = &faces.front();
    for (const Face &face : faces)
        if (face.area() > best->area())
            best = &face;
    return *best;
}

// The value moved into 0..upper; 0 wins when rounding makes upper a hair below 0.
double clampInto(double value, double upper)
{
    return std::max(0.0, std::min(value, upper));
}

} // namespace

std::optional<FractionRect> AutoFrame::frameFor(const std::vector<Face> &faces, int width, int height, FrameStyle style)
{
    if (faces.empty())
        return std::nullopt;
    const Face &face = largestFace(faces);
    const FrameStyleShape shape = frameStyleShape(style);
    const double W = width, H = height;

    // The centre across is the mean of four landmarks, leaving out index 2, rather than the middle
    // of the box.
    const double cx = (face.landmarks[0].x + face.landmarks[1].x + face.landmarks[3].x + face.landmarks[4].x) / 4 * W;
    const double top = (face.y - kHeadAboveBox * face.h) * H;
    const double chin = (face.y + face.h) * H;

    // A head of 300 pixels with a headRatio of 0.5 gives a frame 600 pixels high.
    const double fh = (chin - top) / shape.headRatio;
    const double fw = double(shape.aspectW) / shape.aspectH * fh;
    // One factor for both sides keeps the aspect: a frame 800 wide in an image 600 wide gives
    // 0.75. The 1.0 stops a small frame from being enlarged.
    const double s = std::min({W / fw, H / fh, 1.0});
    const double frameW = fw * s, frameH = fh * s;

    // The margin is a share of the shrunk height, so this must follow the scaling.
    const double frameTop = clampInto(top - shape.topMargin * frameH, H - frameH);
    const double frameLeft = clampInto(cx - frameW / 2, W - frameW);
    return FractionRect{frameLeft / W, frameTop / H, frameW / W, frameH / H};
}

Adjustments AutoFrame::framed(const Adjustments &adjustments, const std::vector<Face> &faces, int width, int height,
                              FrameStyle style)
{
    const std::optional<FractionRect> frame = frameFor(faces, width, height, style);
    if (!frame)
        return adjustments;
    return adjustments.copyWith({.crop = frameStyleShape(style).crop, .frame = frame->toList()});
}

} // namespace lumivare
