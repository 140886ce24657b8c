#pragma once

#include <QString>
#include <QStringList>

namespace lumivare {

// Values of the kiosk settings that the build fixes (CMake cache settings
// LUMIVARE_STUDIO_API_BASE, LUMIVARE_RETIRED_API_BASES and LUMIVARE_DEFAULT_STAFF_PIN).
struct KioskBuildDefaults {
    QString apiBase;             // the studio backend's API root
    QStringList retiredApiBases; // earlier defaults; a stored one is replaced by apiBase
    QString staffPin;            // the PIN of a fresh install

    static KioskBuildDefaults fromBuild();
};

} // namespace lumivare
