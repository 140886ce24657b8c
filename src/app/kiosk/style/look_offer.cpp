/*
 * Derives the offered looks and the starting look from the stored settings on each call, and
 * builds the update for a toggle without writing it.
 */
#include "kiosk/style/look_offer.h"

#include "presets/preset_store.h"

namespace lumivare::ui {

QStringList offeredLooks(const KioskSettings &settings, const PresetStore &presets)
{
    QStringList offered;
    for (const QString &id : settings.lookIds())
        if (!id.isEmpty() && !offered.contains(id) && presets.byId(id))
            offered.append(id);
    return offered;
}

QString shownStartLook(const KioskSettings &settings, const PresetStore &presets)
{
    const QString &start = settings.defaultLookId();
    return offeredLooks(settings, presets).contains(start) ? start : QString();
}

KioskSettingsUpdate toggledLook(const KioskSettings &settings, const PresetStore &presets, const QString &id)
{
    QStringList offered = offeredLooks(settings, presets);
    // removeAll returns how many entries it took out, so zero means the look was not offered: with
    // a and b offered, toggling b leaves a, while toggling c gives a, b, c.
    if (!offered.removeAll(id))
        offered.append(id);
    QString start = shownStartLook(settings, presets);
    if (!offered.contains(start))
        start.clear();
    return {.lookIds = QStringList{QString()} + offered, .defaultLookId = start};
}

} // namespace lumivare::ui
