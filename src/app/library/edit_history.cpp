/*
 * Keeps a list of snapshots per photo and a cursor into it, both looked up by path. Reading and
 * recording go through listFor, which seeds the list from the adjustments the photo holds at that
 * moment, so the first call must come before the change that is to be undoable. Until a step is
 * recorded or an index set, the cursor counts as the last entry.
 */
#include "library/edit_history.h"

#include "base/clock.h"
#include "l10n/tr.h"

namespace lumivare {

QList<HistoryEntry> &EditHistory::listFor(const Photo &photo)
{
    auto found = histories_.find(photo.path);
    if (found != histories_.end())
        return *found;
    const QDateTime now = clock_.now();
    const Adjustments original = photo.adjustments.geometryOnly().copyWith({
        .crop = CropRatio::original,
        .frame = photo.adjustments.frame, // giving the crop alone would empty the frame
        .rotation = 0,
        .angle = 0.0,
    });
    QList<HistoryEntry> list{{l10n::tr(QStringLiteral("Original")), original, now}};
    if (photo.adjustments != Adjustments::defaults())
        list.append({l10n::tr(QStringLiteral("Last saved")), photo.adjustments, now});
    return *histories_.insert(photo.path, std::move(list));
}

const QList<HistoryEntry> &EditHistory::of(const Photo &photo)
{
    return listFor(photo);
}

int EditHistory::indexOf(const Photo &photo)
{
    const QList<HistoryEntry> &list = listFor(photo);
    return indexes_.value(photo.path, int(list.size()) - 1);
}

void EditHistory::record(const Photo &photo, const QString &label)
{
    QList<HistoryEntry> &list = listFor(photo);
    const int index = indexes_.value(photo.path, int(list.size()) - 1);
    if (index < list.size() - 1)
        list.erase(list.begin() + index + 1, list.end());

    const QDateTime now = clock_.now();
    // The size test keeps "Original" from being merged away. A merge renews the time, so a steady
    // run of one label stays one entry: steps at 0, 1000 and 2000 ms merge.
    const bool merge = list.size() > 1 && list.last().label == label && list.last().time.msecsTo(now) < kMergeWindowMs;
    if (merge) {
        list.last() = HistoryEntry{label, photo.adjustments, now};
    } else {
        list.append(HistoryEntry{label, photo.adjustments, now});
        // Index 0 is "Original" and must stay.
        if (list.size() > kMaxEntries)
            list.removeAt(1);
    }
    indexes_.insert(photo.path, int(list.size()) - 1);
}

const HistoryEntry &EditHistory::entry(const Photo &photo, int index)
{
    return listFor(photo).at(index);
}

void EditHistory::setIndex(const Photo &photo, int index)
{
    indexes_.insert(photo.path, index);
}

} // namespace lumivare
