/*
 * Fills the OAuth client settings from three build macros, each of which must expand to a string
 * literal.
 */
#include "cloud/drive/desktop_google_config.h"

namespace lumivare {

DesktopGoogleConfig DesktopGoogleConfig::fromBuild()
{
    return DesktopGoogleConfig{QStringLiteral(LUMIVARE_GOOGLE_CLIENT_ID), QStringLiteral(LUMIVARE_GOOGLE_CLIENT_SECRET),
                               QStringLiteral(LUMIVARE_GOOGLE_TOKEN_URL)};
}

} // namespace lumivare
