/*
 * Gives each print layout its readable label, translated on every call so that the text follows
 * the translation in force at that time.
 */
#include "booth/core/strip_layout.h"

#include "l10n/tr.h"

namespace lumivare {

QString label(StripLayout layout)
{
    switch (layout) {
    case StripLayout::strip2x6x3: return l10n::tr(QStringLiteral("Strip 2×6 · 3 photos"));
    case StripLayout::strip2x6x4: return l10n::tr(QStringLiteral("Strip 2×6 · 4 photos"));
    case StripLayout::double2x6x4: return l10n::tr(QStringLiteral("Two strips on 4×6 · 4 photos"));
    case StripLayout::grid4x6: return l10n::tr(QStringLiteral("4×6 · 2×2 grid"));
    case StripLayout::single4x6: return l10n::tr(QStringLiteral("4×6 · 1 photo"));
    case StripLayout::pair4x6: return l10n::tr(QStringLiteral("4×6 · 2 photos"));
    case StripLayout::stack4x6x3: return l10n::tr(QStringLiteral("4×6 · 3 wide photos"));
    case StripLayout::landscape6x4: return l10n::tr(QStringLiteral("6×4 landscape · 2×2 grid"));
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an unchecked
    // number; the label is then empty.
    return QString();
}

} // namespace lumivare
