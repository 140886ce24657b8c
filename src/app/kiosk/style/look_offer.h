#pragma once
// What the kiosk offers in its style step, read from the stored settings and the look store, and
// the one settings change that turns a look on or off.

#include "kiosk/settings/kiosk_settings.h"

#include <QString>
#include <QStringList>

namespace lumivare {
class PresetStore;
}

namespace lumivare::ui {

// The stored look ids that name a look of the store, in stored order, without the empty id
// (the original colours) and without repeats.
QStringList offeredLooks(const KioskSettings &settings, const PresetStore &presets);
// The starting look as shown: the stored one when it is offered, else the empty id.
QString shownStartLook(const KioskSettings &settings, const PresetStore &presets);
// Offers the look when it is not offered, else takes it off. The stored list always starts with
// the empty id, and a starting look that is no longer offered falls back to the empty id.
KioskSettingsUpdate toggledLook(const KioskSettings &settings, const PresetStore &presets, const QString &id);

} // namespace lumivare::ui
