#include "kiosk/style/kiosk_style_views.h"

#include "controller/app_controller.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "presets/preset_store.h"

namespace lumivare {

BoothStyle &KioskStyleViews::booth()
{
    return kiosk_;
}

bool KioskStyleViews::sampling() const
{
    return kiosk_.sampling();
}

QStringList KioskStyleViews::lookIds() const
{
    return kiosk_.settings().lookIds();
}

PresetStore &KioskStyleViews::presets() const
{
    return kiosk_.app().presets();
}

Clock &KioskStyleViews::clock() const
{
    return kiosk_.app().clock();
}

void KioskStyleViews::watch(QObject *receiver, std::function<void()> refresh)
{
    QObject::connect(&kiosk_, &KioskController::changed, receiver, refresh);
    QObject::connect(&kiosk_.settings(), &KioskSettings::changed, receiver, refresh);
    QObject::connect(&presets(), &PresetStore::changed, receiver, refresh);
}

} // namespace lumivare
