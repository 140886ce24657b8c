#pragma once
// The styles of automatic framing: a head-and-shoulders crop in a fixed aspect.

#include "engine/model/crop_ratio.h"

#include <QString>

#include <array>
#include <optional>

namespace lumivare {

enum class FrameStyle { id3x4, id4x6, yearbook, yearbookSquare };

inline constexpr std::array<FrameStyle, 4> kFrameStyles = {FrameStyle::id3x4, FrameStyle::id4x6, FrameStyle::yearbook,
                                                           FrameStyle::yearbookSquare};

// The proportions of a style's frame.
struct FrameStyleShape {
    int aspectW;
    int aspectH;
    CropRatio crop;   // the crop setting the framed photo takes
    double headRatio; // share of the frame height from the top of the head to the chin
    double topMargin; // gap above the head as a share of the frame height
};

// The stored name: "id3x4", "id4x6", "yearbook", "yearbookSquare".
QString frameStyleName(FrameStyle style);
std::optional<FrameStyle> frameStyleFromName(QStringView name);
// "FrameStyle.id3x4"
QString frameStyleText(FrameStyle style);
// The user label, translated: "ID photo 3×4", "Yearbook" ...
QString frameStyleLabel(FrameStyle style);
FrameStyleShape frameStyleShape(FrameStyle style);

} // namespace lumivare
