#pragma once

#include <QString>

namespace lumivare {

// The desktop OAuth client with which the uploader signs in to Google Drive. The build gives it
// (CMake cache variables LUMIVARE_GOOGLE_CLIENT_ID, _SECRET, _TOKEN_URL); tests pass their own.
struct DesktopGoogleConfig {
    QString clientId;
    QString clientSecret;
    QString tokenUrl;

    // Without a client id (the default build) there is no desktop sign-in.
    bool enabled() const { return !clientId.isEmpty() && !tokenUrl.isEmpty(); }
    static DesktopGoogleConfig fromBuild();
};

} // namespace lumivare
