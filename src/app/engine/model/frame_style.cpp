/*
 * Turns a frame style into its stored name, text, translated label and proportions, and a stored
 * name back into a style. The name rows carry their style, while the shapes are found by position
 * alone, so a new style needs its kShapes row at the same place as in the enum.
 */
#include "engine/model/frame_style.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

constexpr EnumName<FrameStyle> kNameRows[] = {
    {FrameStyle::id3x4, "id3x4", "ID photo 3×4"},
    {FrameStyle::id4x6, "id4x6", "ID photo 4×6"},
    {FrameStyle::yearbook, "yearbook", "Yearbook"},
    {FrameStyle::yearbookSquare, "yearbookSquare", "Yearbook square"},
};
constexpr auto kNames = enumNames("FrameStyle", kNameRows);

// In member order.
const FrameStyleShape kShapes[] = {
    {3, 4, CropRatio::r3x4, 0.62, 0.10},
    {4, 6, CropRatio::r2x3, 0.52, 0.11},
    {2, 3, CropRatio::r2x3, 0.40, 0.12},
    {1, 1, CropRatio::r1x1, 0.45, 0.12},
};

} // namespace

QString frameStyleName(FrameStyle style)
{
    return kNames.name(style);
}
std::optional<FrameStyle> frameStyleFromName(QStringView name)
{
    return kNames.fromName(name);
}
QString frameStyleText(FrameStyle style)
{
    return kNames.text(style);
}
QString frameStyleLabel(FrameStyle style)
{
    return l10n::tr(kNames.label(style));
}

FrameStyleShape frameStyleShape(FrameStyle style)
{
    // For yearbook, member 2, this is the third row: head 0.40 and top margin 0.12 leave 0.48 of
    // the height below the chin.
    return kShapes[static_cast<int>(style)];
}

} // namespace lumivare
