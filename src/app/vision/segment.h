#pragma once
// The person classes of the segmentation network, in the order of its output channels.

#include <QString>

#include <array>
#include <optional>

namespace lumivare {

enum class Segment { background = 0, hair = 1, bodySkin = 2, faceSkin = 3, clothes = 4, other = 5 };

inline constexpr int kSegmentCount = 6;

inline constexpr std::array<Segment, kSegmentCount> kAllSegments = {
    Segment::background, Segment::hair, Segment::bodySkin, Segment::faceSkin, Segment::clothes, Segment::other,
};

// The member name ("hair") and the text form ("Segment.hair").
QString segmentName(Segment segment);
QString segmentText(Segment segment);
std::optional<Segment> segmentFromName(const QString &name);

} // namespace lumivare
