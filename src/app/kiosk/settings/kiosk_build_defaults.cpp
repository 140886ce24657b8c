/*
 * Gathers the build's macros into one value; the retired addresses come as one text split at "|",
 * where empty parts are dropped.
 */
#include "kiosk/settings/kiosk_build_defaults.h"

namespace lumivare {

KioskBuildDefaults KioskBuildDefaults::fromBuild()
{
    KioskBuildDefaults defaults;
    defaults.apiBase = QStringLiteral(LUMIVARE_STUDIO_API_BASE);
    defaults.retiredApiBases = QStringLiteral(LUMIVARE_RETIRED_API_BASES).split(u'|', Qt::SkipEmptyParts);
    defaults.staffPin = QStringLiteral(LUMIVARE_DEFAULT_STAFF_PIN);
    return defaults;
}

} // namespace lumivare
