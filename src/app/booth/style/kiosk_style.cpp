/*
 * Builds the table of beauty controls and makes changed copies of a booth style. Each control
 * carries a read and a write function made from one Adjustments member pointer, so code that uses
 * a control need not know its field. The control ids are the keys of KioskStyle::beauty, which
 * initial() fills from the table.
 */
#include "booth/style/kiosk_style.h"

#include "engine/model/adjustments_each_field.h"
#include "l10n/tr.h"

namespace lumivare {

QString KioskBeauty::shownLabel() const
{
    // Translated on each call, because all() builds its list once and keeps the English label.
    return l10n::tr(label);
}

namespace {

// Field is a template argument so that the lambdas capture nothing; only then do they convert to
// the plain function pointers in KioskBeauty.
template <double Adjustments::*Field>
KioskBeauty beautyControl(const QString &label, double defaultAmount)
{
    const auto read = [](const Adjustments &a) { return a.*Field; };
    const auto write = [](const Adjustments &a, double amount) {
        Adjustments changed = a;
        changed.*Field = amount;
        return changed;
    };
    return {adjustmentsKey(Field).toString(), label, read, write, defaultAmount};
}

} // namespace

const QList<KioskBeauty> &KioskBeauty::all()
{
    static const QList<KioskBeauty> controls = {
        beautyControl<&Adjustments::skinSmooth>(QStringLiteral("Smooth skin"), 0.6),
        beautyControl<&Adjustments::skinWhiten>(QStringLiteral("Lighten skin"), 0),
        beautyControl<&Adjustments::eyeBrighten>(QStringLiteral("Brighten eyes"), 0),
        beautyControl<&Adjustments::teethWhiten>(QStringLiteral("Whiten teeth"), 0),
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
    // Replaces the whole map instead of merging: an id left out of the new map reads as 0
    // afterwards, not as its default.
    if (changes.beauty)
        copy.beauty = *changes.beauty;
    return copy;
}

} // namespace lumivare
