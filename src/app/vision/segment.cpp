#include "vision/segment.h"

namespace lumivare {

QString segmentName(Segment segment)
{
    switch (segment) {
    case Segment::background: return QStringLiteral("background");
    case Segment::hair: return QStringLiteral("hair");
    case Segment::bodySkin: return QStringLiteral("bodySkin");
    case Segment::faceSkin: return QStringLiteral("faceSkin");
    case Segment::clothes: return QStringLiteral("clothes");
    case Segment::other: return QStringLiteral("other");
    }
    return {};
}

QString segmentText(Segment segment)
{
    return QStringLiteral("Segment.") + segmentName(segment);
}

std::optional<Segment> segmentFromName(const QString &name)
{
    for (Segment segment : kAllSegments) {
        if (segmentName(segment) == name)
            return segment;
    }
    return std::nullopt;
}

} // namespace lumivare
