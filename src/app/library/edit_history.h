#pragma once
// The in-memory undo history of each photo: labelled snapshots of its adjustments, the first
// always "Original", repeats of one step within 1.5 s merged, at most 100 entries.

#include "engine/model/adjustments.h"
#include "library/photo.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace lumivare {

class Clock;

struct HistoryEntry {
    QString label;           // as given; the library's own labels are translated when made
    Adjustments adjustments; // the complete state after the step
    QDateTime time;          // when the entry was made, UTC
};

// Keyed by the photo's full path; lists are made on first use and kept for the life of the
// process.
class EditHistory {
public:
    static constexpr int kMaxEntries = 100;
    static constexpr qint64 kMergeWindowMs = 1500;

    explicit EditHistory(const Clock &clock) : clock_(clock) {}

    // The photo's history, made from its current adjustments on first use: "Original" (its
    // framing without crop ratio, turns or straightening), then "Last saved" when it has edits.
    const QList<HistoryEntry> &of(const Photo &photo);
    // The entry the photo's adjustments stand at; the last one unless an undo moved it.
    int indexOf(const Photo &photo);
    // Records the photo's current adjustments as a step: later (undone) entries are dropped, a
    // repeat of the last step's label within 1.5 s replaces it, and past 100 entries the oldest
    // step after "Original" goes.
    void record(const Photo &photo, const QString &label);
    // The entry at the index, which must be within the history.
    const HistoryEntry &entry(const Photo &photo, int index);
    void setIndex(const Photo &photo, int index);

private:
    QList<HistoryEntry> &listFor(const Photo &photo);

    const Clock &clock_;
    QHash<QString, QList<HistoryEntry>> histories_;
    QHash<QString, int> indexes_;
};

} // namespace lumivare
