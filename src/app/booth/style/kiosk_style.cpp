#include "booth/style/kiosk_style.h"

#include "l10n/tr.h"

namespace lumivare {

QString KioskBeauty::shownLabel() const
{
    return l10n::tr(label);
}

const QList<KioskBeauty> &KioskBeauty::all()
{
    static const QList<KioskBeauty> controls = {
        {QStringLiteral("skinSmooth"), QStringLiteral("Smooth skin"),
         [](const Adjustments &a) { return a.skinSmooth; },
         [](const Adjustments &a, double v) { return a.copyWith({.skinSmooth = v}); }, 0.6},
        {QStringLiteral("skinWhiten"), QStringLiteral("Lighten skin"),
         [](const Adjustments &a) { return a.skinWhiten; },
         [](const Adjustments &a, double v) { return a.copyWith({.skinWhiten = v}); }, 0},
        {QStringLiteral("eyeBrighten"), QStringLiteral("Brighten eyes"),
         [](const Adjustments &a) { return a.eyeBrighten; },
         [](const Adjustments &a, double v) { return a.copyWith({.eyeBrighten = v}); }, 0},
        {QStringLiteral("teethWhiten"), QStringLiteral("Whiten teeth"),
         [](const Adjustments &a) { return a.teethWhiten; },
         [](const Adjustments &a, double v) { return a.copyWith({.teethWhiten = v}); }, 0},
    };
    return controls;
}

KioskStyle KioskStyle::initial()
{
    KioskStyle style;
    for (const KioskBeauty &control : KioskBeauty::all())
        style.beauty.insert(control.id, control.defaultAmount);
    return style;
}

KioskStyle KioskStyle::copyWith(const KioskStyleChanges &changes) const
{
    KioskStyle copy = *this;
    if (changes.lookId)
        copy.lookId = *changes.lookId;
    if (changes.strength)
        copy.strength = *changes.strength;
    if (changes.exposure)
        copy.exposure = *changes.exposure;
    if (changes.contrast)
        copy.contrast = *changes.contrast;
    if (changes.beauty)
        copy.beauty = *changes.beauty;
    return copy;
}

} // namespace lumivare
