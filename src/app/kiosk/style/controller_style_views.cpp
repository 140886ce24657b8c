/*
 * Answers the style views from the application's objects and joins several change signals into one
 * refresh callback.
 */
#include "kiosk/style/controller_style_views.h"

#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "presets/preset_store.h"

namespace lumivare {

QStringList ControllerStyleViews::lookIds() const
{
    return app_.kiosk().lookIds();
}

PresetStore &ControllerStyleViews::presets() const
{
    return app_.presets();
}

Clock &ControllerStyleViews::clock() const
{
    return app_.clock();
}

void ControllerStyleViews::watch(QObject *receiver, std::function<void()> refresh)
{
    // Each source gets the same refresh. With receiver as context, the two connections below end
    // when it is destroyed.
    watchController(receiver, refresh);
    QObject::connect(&app_.kiosk(), &KioskSettings::changed, receiver, refresh);
    QObject::connect(&presets(), &PresetStore::changed, receiver, refresh);
}

} // namespace lumivare
