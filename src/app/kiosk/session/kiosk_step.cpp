/*
 * Turns a kiosk step into its short name, its qualified text and its place in the progress, the
 * first two through one shared name table.
 */
#include "kiosk/session/kiosk_step.h"

#include "base/enum_names.h"

namespace lumivare {

namespace {

constexpr EnumName<KioskStep> kNameRows[] = {
    {KioskStep::welcome, "welcome"},   {KioskStep::order, "order"}, {KioskStep::style, "style"},
    {KioskStep::shooting, "shooting"}, {KioskStep::qr, "qr"},
};
constexpr auto kNames = enumNames("KioskStep", kNameRows);

} // namespace

QString kioskStepName(KioskStep step)
{
    return kNames.name(step);
}
QString kioskStepText(KioskStep step)
{
    return kNames.text(step);
}

std::optional<int> kioskStepStage(KioskStep step)
{
    // Stage 0 is a real stage, so callers must test for the empty result, not for zero.
    if (step == KioskStep::style)
        return 0;
    if (step == KioskStep::shooting)
        return 1;
    return std::nullopt;
}

} // namespace lumivare
