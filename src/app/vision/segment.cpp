/*
 * Ties each person class to its name in a single table, from which the member name, the text form
 * and the lookup by name are all answered, so the three stay in step.
 */
#include "vision/segment.h"

#include "base/enum_names.h"

namespace lumivare {

namespace {

constexpr EnumName<Segment> kNameRows[] = {
    {Segment::background, "background"}, {Segment::hair, "hair"},       {Segment::bodySkin, "bodySkin"},
    {Segment::faceSkin, "faceSkin"},     {Segment::clothes, "clothes"}, {Segment::other, "other"},
};
constexpr auto kNames = enumNames("Segment", kNameRows);

} // namespace

QString segmentName(Segment segment)
{
    return kNames.name(segment);
}
QString segmentText(Segment segment)
{
    return kNames.text(segment);
}
std::optional<Segment> segmentFromName(const QString &name)
{
    return kNames.fromName(name);
}

} // namespace lumivare
