#pragma once
// The photo library: the in-memory model of the working folder, one Photo per image file in it,
// with the selection, the checked set for batch work, the view of the filmstrip and the edit
// history. Per-photo state is kept in the folder's sidecar, written 500 ms after the last change.

#include "base/clock.h"
#include "library/edit_history.h"
#include "library/folder_worker.h"
#include "library/photo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class Preset;

class Library : public QObject {
    Q_OBJECT
public:
    static constexpr Milliseconds kSaveDelay{500};

    // An empty library with the initial view; no disk work.
    explicit Library(Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~Library() override;

    // The open folder; none before the first openFolder succeeds.
    const std::optional<QString> &root() const { return root_; }
    // Newest first; no two photos share a path.
    const QList<PhotoPtr> &photos() const { return photos_; }
    const std::optional<QString> &selectedPath() const { return selectedPath_; }
    // In the order the paths were checked.
    const QStringList &checked() const { return checked_; }
    PhotoSort sort() const { return sort_; }
    PhotoFilter filter() const { return filter_; }
    PhotoFormat format() const { return format_; }

    // Writes a pending save of the current folder first, then makes the folder (created when
    // missing) the library. The library changes only once the whole scan has succeeded: on a
    // file-system error (thrown) root, photos, checked set and selection stay as they were.
    QCoro::Task<> openFolder(QString folder);

    struct AddOptions {
        Adjustments adjustments = Adjustments::defaults();
        double intensity = 1.0;
        std::optional<QString> lookId{};
        bool select = true;
    };
    // Puts a fresh photo at the top, replacing one with the same path.
    PhotoPtr add(const QString &path, const AddOptions &options);
    PhotoPtr add(const QString &path) { return add(path, AddOptions{}); }

    // Adds picked image files in order: those in the open folder in place, others copied in under
    // a name not yet taken ("IMG_1-1.jpg"). A file that is already a photo of the library keeps
    // its state and is selected. A failed copy ends the import with its error (thrown).
    QCoro::Task<> importFiles(QStringList paths);

    PhotoPtr selected() const;
    PhotoPtr photoAt(const QString &path) const;
    void select(const QString &path);
    void toggleChecked(const QString &path);
    bool isChecked(const QString &path) const { return checked_.contains(path); }
    void toggleMark(Photo &photo);
    // The same number of stars again clears the rating.
    void setRating(Photo &photo, int stars);
    struct QualityChange {
        std::optional<QualityIssues> issues{};
        std::optional<bool> uploadAnyway{};
    };
    void setQuality(Photo &photo, const QualityChange &change);
    // The photo's source pixels changed (erase, liquify): renders are redone.
    void sourceChanged(Photo &photo);
    struct ViewChange {
        std::optional<PhotoFilter> filter{};
        std::optional<PhotoFormat> format{};
        std::optional<PhotoSort> sort{};
    };
    void setView(const ViewChange &change);

    // The photos that pass the view's format and filter, in its sort order; a new list each call.
    QList<PhotoPtr> visible() const;
    // The checked photos in library order; with none checked, the selected photo alone (if any).
    QList<PhotoPtr> batchTargets() const;
    // The checked photos in library order, without the given one.
    QList<PhotoPtr> syncTargets(const Photo &photo) const;

    // Edit state with history.
    void setAdjustments(Photo &photo, const Adjustments &adjustments, const QString &label);
    // Puts the preset's look on the photo at the intensity, keeping the photo's framing unless the
    // preset has a crop of its own; without a preset only the framing stays.
    void applyLook(Photo &photo, const std::optional<Preset> &preset, double intensity);
    // Copies the photo's edits, look and intensity to the other checked photos (each keeps its own
    // liquify flag); returns how many were changed.
    int syncEffects(const Photo &source);
    const QList<HistoryEntry> &historyOf(const Photo &photo) { return history_.of(photo); }
    // Makes the photo's history from its adjustments as they are now, unless it has one. Called
    // before a change to a photo that the editor may never have shown (a batch operation), so
    // that undoing the change gives back the photo's own edits.
    void prepareHistory(const Photo &photo) { history_.of(photo); }
    int historyIndexOf(const Photo &photo) { return history_.indexOf(photo); }
    bool canUndo(const Photo &photo) { return historyIndexOf(photo) > 0; }
    bool canRedo(const Photo &photo);
    void undo(Photo &photo);
    void redo(Photo &photo);
    // The index must be within the photo's history; any other is ignored.
    void restore(Photo &photo, int index);

    // Finishes once every sidecar write started so far has finished.
    QCoro::Task<> waitForSaves();

signals:
    void changed();

private:
    void scheduleSave();
    // Queues a pending save at once; the write to await, or none when nothing was pending.
    std::optional<QFuture<std::optional<QString>>> flushSave();
    // Queues a write of the open folder's sidecar from the current list; none without a folder.
    std::optional<QFuture<std::optional<QString>>> writeSidecar();
    void record(Photo &photo, const QString &label);

    Clock &clock_;
    std::optional<QString> root_;
    QList<PhotoPtr> photos_;
    std::optional<QString> selectedPath_;
    QStringList checked_;
    PhotoSort sort_ = PhotoSort::newest;
    PhotoFilter filter_ = PhotoFilter::all;
    PhotoFormat format_ = PhotoFormat::all;
    EditHistory history_;
    quint64 scanGeneration_ = 0;
    std::unique_ptr<Timer> saveTimer_;
    // Last member: destroyed first, it waits for the writes in flight.
    FolderWorker worker_;
};

} // namespace lumivare
