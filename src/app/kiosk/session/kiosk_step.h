#pragma once

#include <QString>

#include <optional>

namespace lumivare {

// The step of a kiosk session, in the order a customer passes through them.
enum class KioskStep { welcome, order, style, shooting, qr };

// "welcome", "order", ...
QString kioskStepName(KioskStep step);
// "KioskStep.welcome", ...
QString kioskStepText(KioskStep step);
// The place of the step in the customer's two-stage progress: style 0, shooting 1, else none.
std::optional<int> kioskStepStage(KioskStep step);

} // namespace lumivare
