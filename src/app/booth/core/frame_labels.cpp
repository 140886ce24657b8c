/*
 * Supplies the translated texts for frame groups, styles and categories, looking them up by enum
 * value or style id.
 */
#include "booth/core/frame_styles.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

constexpr EnumName<FrameGroup> kGroupRows[] = {
    {FrameGroup::parties, "parties", "Parties and events"},
    {FrameGroup::holidays, "holidays", "Holidays"},
    {FrameGroup::styles, "styles", "Styles"},
    {FrameGroup::other, "other", "Other"},
};
constexpr auto kGroupNames = enumNames("FrameGroup", kGroupRows);

} // namespace

QString label(FrameGroup group)
{
    return l10n::tr(kGroupNames.label(group));
}

QString BoothFrameStyle::displayName() const
{
    return l10n::tr(name);
}

QString frameCategoryLabel(const QString &category)
{
    // A category that matches no built-in style id is returned unchanged and untranslated, so a
    // category of any other name still has a label.
    for (const BoothFrameStyle &style : builtInFrameStyles())
        if (style.id == category)
            return style.displayName();
    return category;
}

} // namespace lumivare
