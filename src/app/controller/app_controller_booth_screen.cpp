// The controller as the customer screen's host.
#include "controller/app_controller.h"

#include "booth/core/booth.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "l10n/language.h"

namespace lumivare {

std::optional<int> AppController::shutterCountdown() const
{
    // Reads shutter_ rather than calling shutter(), so a mere question never builds the shutter;
    // without one, no countdown runs.
    return shutter_ ? shutter_->countdown() : std::nullopt;
}

BoothSessionPtr AppController::currentBoothSession() const
{
    // Likewise, a booth not built yet has no session.
    return booth_ ? booth_->current() : nullptr;
}

bool AppController::mirrorsLiveView() const
{
    return tether_->mirror();
}

bool AppController::vietnamese() const
{
    return l10n::Language::instance().isVietnamese();
}

} // namespace lumivare
