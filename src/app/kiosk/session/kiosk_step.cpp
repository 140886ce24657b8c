#include "kiosk/session/kiosk_step.h"

namespace lumivare {

QString kioskStepName(KioskStep step)
{
    switch (step) {
    case KioskStep::welcome:
        return QStringLiteral("welcome");
    case KioskStep::order:
        return QStringLiteral("order");
    case KioskStep::style:
        return QStringLiteral("style");
    case KioskStep::shooting:
        return QStringLiteral("shooting");
    case KioskStep::qr:
        return QStringLiteral("qr");
    }
    return QString();
}

QString kioskStepText(KioskStep step)
{
    return QStringLiteral("KioskStep.") + kioskStepName(step);
}

std::optional<int> kioskStepStage(KioskStep step)
{
    if (step == KioskStep::style)
        return 0;
    if (step == KioskStep::shooting)
        return 1;
    return std::nullopt;
}

} // namespace lumivare
