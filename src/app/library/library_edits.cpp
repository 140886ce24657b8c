// The library's operations that change a photo's adjustments, each recorded in its history.
#include "library/library.h"

#include "l10n/tr.h"
#include "library/library_log.h"
#include "presets/preset.h"

#include <QDebug>

namespace lumivare {

void Library::record(Photo &photo, const QString &label)
{
    history_.record(photo, label);
}

void Library::setAdjustments(Photo &photo, const Adjustments &adjustments, const QString &label)
{
    // A history made after the store would start from the new value, and undo could not go back.
    prepareHistory(photo);
    // Assigned before record(), which is handed the photo itself and not the adjustments, so the
    // new value has to be in place by then.
    photo.adjustments = adjustments;
    record(photo, label);
    scheduleSave();
    emit changed();
}

// A look replaces the photo's edits instead of adding to them: the result is built from the preset
// and the photo's geometry, so applying one look after another does not pile them up. Without a
// preset the photo goes back to its geometry alone.
void Library::applyLook(Photo &photo, const std::optional<Preset> &preset, double intensity)
{
    prepareHistory(photo);
    const Adjustments base = photo.adjustments.geometryOnly();
    photo.lookId = preset ? std::optional<QString>(preset->id()) : std::nullopt;
    photo.intensity = intensity;
    if (!preset) {
        photo.adjustments = base;
    } else {
        Adjustments look = preset->adjustments().scaled(intensity);
        // The preset's crop decides who supplies the geometry. At CropRatio::original the photo
        // keeps its own six fields below; at another ratio the preset's crop, frame, face targets,
        // rotation and flips replace the photo's.
        if (preset->adjustments().crop == CropRatio::original)
            look = look.copyWith({
                .crop = base.crop,
                .frame = base.frame,
                .faceTargets = base.faceTargets,
                .rotation = base.rotation,
                .flipHorizontal = base.flipHorizontal,
                .flipVertical = base.flipVertical,
            });
        photo.adjustments = look;
    }
    record(photo, preset ? l10n::tr(QStringLiteral("Look: {name}"), {{QStringLiteral("name"), preset->name()}})
                         : l10n::tr(QStringLiteral("Original look")));
    scheduleSave();
    emit changed();
}

int Library::syncEffects(const Photo &source)
{
    const QList<PhotoPtr> targets = syncTargets(source);
    const QString label = l10n::tr(QStringLiteral("Synced from {name}"), {{QStringLiteral("name"), source.fileName()}});
    for (const PhotoPtr &target : targets) {
        prepareHistory(*target);
        // Each photo has a liquify field of its own.
        target->adjustments = source.adjustments.copyWith({.liquify = target->adjustments.liquify});
        target->lookId = source.lookId;
        target->intensity = source.intensity;
        record(*target, label);
    }
    // Once after the loop, not once per photo, and also when there were no targets.
    scheduleSave();
    emit changed();
    return int(targets.size());
}

bool Library::canRedo(const Photo &photo)
{
    // Indexes start at 0: with three entries, index 1 can go forward and index 2, the last,
    // cannot.
    return historyIndexOf(photo) < historyOf(photo).size() - 1;
}

void Library::undo(Photo &photo)
{
    if (canUndo(photo))
        restore(photo, historyIndexOf(photo) - 1);
}

void Library::redo(Photo &photo)
{
    if (canRedo(photo))
        restore(photo, historyIndexOf(photo) + 1);
}

// Moves the index within the existing entries and does not call record(), which is what leaves
// redo() an entry to go to after an undo.
void Library::restore(Photo &photo, int index)
{
    // A bad index changes nothing, schedules no save and emits no signal.
    if (index < 0 || index >= historyOf(photo).size()) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("no history entry %1 for %2").arg(index).arg(photo.path);
        return;
    }
    photo.adjustments = history_.entry(photo, index).adjustments;
    history_.setIndex(photo, index);
    scheduleSave();
    emit changed();
}

} // namespace lumivare
