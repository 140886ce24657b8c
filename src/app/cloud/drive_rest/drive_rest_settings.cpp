/*
 * Supplies default addresses from two macros, which must be string literals.
 */
#include "cloud/drive_rest/drive_rest_settings.h"

namespace lumivare {

DriveRestSettings DriveRestSettings::fromBuild()
{
    return {QStringLiteral(LUMIVARE_DRIVE_API_BASE), QStringLiteral(LUMIVARE_DRIVE_WEB_BASE)};
}

} // namespace lumivare
