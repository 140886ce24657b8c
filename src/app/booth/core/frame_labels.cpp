#include "booth/core/frame_styles.h"

#include "l10n/tr.h"

namespace lumivare {

QString label(FrameGroup group)
{
    switch (group) {
    case FrameGroup::parties: return l10n::tr(QStringLiteral("Parties and events"));
    case FrameGroup::holidays: return l10n::tr(QStringLiteral("Holidays"));
    case FrameGroup::styles: return l10n::tr(QStringLiteral("Styles"));
    case FrameGroup::other: return l10n::tr(QStringLiteral("Other"));
    }
    return QString();
}

QString BoothFrameStyle::displayName() const
{
    return l10n::tr(name);
}

QString frameCategoryLabel(const QString &category)
{
    for (const BoothFrameStyle &style : builtInFrameStyles())
        if (style.id == category)
            return style.displayName();
    return category;
}

} // namespace lumivare
