#pragma once
// What the customer screen reads of the application that owns it: the library, the camera
// service, the shutter's countdown, the booth's current session, the tether settings' mirror
// flag, the application language and the credential store that keeps the screen's key.

#include "booth/core/booth_session.h"

#include <optional>

namespace lumivare {

class CameraService;
class CredentialStore;
class Library;

class BoothScreenHost {
public:
    virtual ~BoothScreenHost() = default;

    // These outlive the screen.
    virtual Library &library() = 0;
    virtual CameraService &camera() = 0;
    virtual CredentialStore &credentialStore() = 0;

    // Seconds left of the shutter's running countdown; none while none runs.
    virtual std::optional<int> shutterCountdown() const = 0;
    // The booth's current session; none without one.
    virtual BoothSessionPtr currentBoothSession() const = 0;
    // The tether settings' mirror flag.
    virtual bool mirrorsLiveView() const = 0;
    // The application language is Vietnamese.
    virtual bool vietnamese() const = 0;
};

} // namespace lumivare
