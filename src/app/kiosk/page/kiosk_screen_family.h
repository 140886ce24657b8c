#pragma once

#include "kiosk/looks/kiosk_skin.h"

#include <functional>

class QWidget;

namespace lumivare {

class KioskController;

// The screens a look's family shows where the families differ: the welcome and QR screens and
// the two overlays over every step. The order, style and shooting screens are the same for all.
struct KioskFamilyScreens {
    using StaffScreen = std::function<QWidget *(KioskController &, std::function<void()> onStaff, QWidget *parent)>;
    using Overlay = std::function<QWidget *(KioskController &, QWidget *parent)>;

    StaffScreen welcome;
    StaffScreen qr;
    Overlay timeWarning;
    Overlay idlePrompt;
};

// The screens of a family.
const KioskFamilyScreens &kioskFamilyScreens(KioskScreens family);

} // namespace lumivare
