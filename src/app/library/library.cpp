/*
 * Holds the open folder's photos and carries changes to them into its sidecar. Marks, ratings and
 * quality changes alter the photo, restart the save timer and emit changed(), while selection and
 * view changes only emit. The timer leads to writeSidecar, which hands the worker the text of the
 * whole list, so a burst of changes costs one write. openFolder and importFiles check their state
 * again after waiting, since the library may be gone or its folder replaced by then.
 */
#include "library/library.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "library/sidecar.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace lumivare {

namespace {

// Saved state is matched by file name, not by full path; a file without an entry keeps the
// defaults of a new Photo.
PhotoPtr photoFromScan(const ScannedFile &file, const SidecarContent &sidecar)
{
    auto photo = std::make_shared<Photo>();
    photo->path = file.path;
    photo->modified = file.modified;
    const auto saved = sidecar.entries.constFind(photo->fileName());
    if (saved != sidecar.entries.constEnd()) {
        photo->adjustments = saved->adjustments;
        photo->lookId = saved->lookId;
        photo->intensity = saved->intensity;
        photo->rating = saved->rating;
        photo->marked = saved->marked;
        photo->issues = saved->issues;
        photo->uploadAnyway = saved->uploadAnyway;
    }
    return photo;
}

} // namespace

Library::Library(Clock &clock, QObject *parent) : QObject(parent), clock_(clock), history_(clock) {}

Library::~Library() = default;

QCoro::Task<> Library::openFolder(QString folder)
{
    const QPointer<Library> self(this);
    // Marks this call as the latest: if a second call raises the counter from 1 to 2 during the
    // first scan, the first finds 1 != 2 and drops its result.
    const quint64 generation = ++scanGeneration_;
    if (auto flushing = flushSave()) {
        const std::optional<QString> failure = co_await *flushing;
        // A failed save stops the switch, so the edits that could not be written stay in memory.
        if (failure)
            throw FileSystemError(*failure);
        if (!self)
            co_return;
    }

    auto scanning = worker_.scan(folder);
    FolderScan scan = co_await scanning;
    if (!self || generation != scanGeneration_)
        co_return; // gone, or another folder was asked for meanwhile

    // A save scheduled while the scan ran holds the folder being left: it goes there, now.
    if (saveTimer_ && saveTimer_->isActive()) {
        // Must run before root_ and photos_ are replaced below, as writeSidecar reads both.
        saveTimer_->stop();
        writeSidecar();
    }

    QList<PhotoPtr> photos;
    photos.reserve(scan.files.size());
    for (const ScannedFile &file : scan.files)
        photos.append(photoFromScan(file, scan.sidecar));
    // Nothing suspends from here to the signal, so listeners see the new folder as a whole. The
    // checked paths belonged to the old list and are dropped.
    root_ = scan.folder;
    photos_ = std::move(photos);
    checked_.clear();
    selectedPath_ = photos_.isEmpty() ? std::nullopt : std::optional<QString>(photos_.first()->path);
    emit changed();
}

PhotoPtr Library::add(const QString &path, const AddOptions &options)
{
    // Removing first keeps paths unique; a pointer held elsewhere to the replaced photo no longer
    // refers to one in the list.
    photos_.removeIf([&path](const PhotoPtr &photo) { return photo->path == path; });
    auto photo = std::make_shared<Photo>();
    photo->path = path;
    photo->modified = clock_.now();
    photo->adjustments = options.adjustments;
    photo->lookId = options.lookId;
    photo->intensity = options.intensity;
    photos_.prepend(photo);
    // Even with select off, the photo is selected when nothing else is.
    if (options.select || !selectedPath_)
        selectedPath_ = path;
    if (options.adjustments != Adjustments::defaults())
        scheduleSave();
    emit changed();
    return photo;
}

QCoro::Task<> Library::importFiles(QStringList paths)
{
    const QPointer<Library> self(this);
    for (const QString &path : paths) {
        if (!self || !root_)
            co_return;
        if (!isImageFile(path))
            continue;
        const QString source = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        // A copy of the path, because root_ can change while the file is being copied; the two are
        // compared afterwards.
        const QString root = *root_;
        // Both sides are cleaned absolute paths, so comparing text is enough. A file in a
        // subfolder does not match and is copied in.
        if (QFileInfo(source).absolutePath() == root) {
            // Already in the folder: a photo of the library keeps its state as it is.
            if (photoAt(source))
                select(source);
            else
                add(source);
            continue;
        }
        auto copying = runOffThread([source, root] { return copyToUniquePath(source, root); });
        const QString destination = co_await copying;
        if (!self || root_ != root)
            co_return; // the copy stays in the folder it was made for
        // add selects by default, so after an import of several copied files the last one is
        // selected.
        add(destination);
    }
}

PhotoPtr Library::selected() const
{
    // The path may name no photo in the list, as select does not check it; the result is then
    // null.
    return selectedPath_ ? photoAt(*selectedPath_) : nullptr;
}

PhotoPtr Library::photoAt(const QString &path) const
{
    for (const PhotoPtr &photo : photos_)
        if (photo->path == path)
            return photo;
    return nullptr;
}

void Library::select(const QString &path)
{
    selectedPath_ = path;
    emit changed();
}

void Library::toggleChecked(const QString &path)
{
    if (!checked_.removeOne(path))
        checked_.append(path);
    emit changed();
}

void Library::toggleMark(Photo &photo)
{
    photo.marked = !photo.marked;
    scheduleSave();
    emit changed();
}

void Library::setRating(Photo &photo, int stars)
{
    photo.rating = stars == photo.rating ? 0 : stars;
    scheduleSave();
    emit changed();
}

void Library::setQuality(Photo &photo, const QualityChange &change)
{
    // A field left unset keeps the photo's value, so each can be changed alone.
    if (change.issues)
        photo.issues = change.issues;
    if (change.uploadAnyway)
        photo.uploadAnyway = *change.uploadAnyway;
    scheduleSave();
    emit changed();
}

// No save is scheduled: the revision is not among the values restored from the sidecar.
void Library::sourceChanged(Photo &photo)
{
    ++photo.revision;
    emit changed();
}

void Library::setView(const ViewChange &change)
{
    filter_ = change.filter.value_or(filter_);
    format_ = change.format.value_or(format_);
    sort_ = change.sort.value_or(sort_);
    emit changed();
}

QList<PhotoPtr> Library::visible() const
{
    QList<PhotoPtr> shown;
    for (const PhotoPtr &photo : photos_)
        if (passesFormat(*photo, format_) && passesFilter(*photo, filter_))
            shown.append(photo);
    // The sorts are stable, so photos with equal keys keep their library order.
    switch (sort_) {
    case PhotoSort::newest:
        std::stable_sort(shown.begin(), shown.end(),
                         [](const PhotoPtr &a, const PhotoPtr &b) { return a->modified > b->modified; });
        break;
    case PhotoSort::oldest:
        std::stable_sort(shown.begin(), shown.end(),
                         [](const PhotoPtr &a, const PhotoPtr &b) { return a->modified < b->modified; });
        break;
    case PhotoSort::name: {
        // Lower-case names are made once per photo instead of at each comparison; "B.jpg" sorts
        // after "a.jpg".
        QList<std::pair<QString, PhotoPtr>> keyed;
        keyed.reserve(shown.size());
        for (const PhotoPtr &photo : shown)
            keyed.append({photo->fileName().toLower(), photo});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        shown.clear();
        for (const auto &entry : keyed)
            shown.append(entry.second);
        break;
    }
    }
    return shown;
}

QList<PhotoPtr> Library::batchTargets() const
{
    if (checked_.isEmpty()) {
        const PhotoPtr only = selected();
        return only ? QList<PhotoPtr>{only} : QList<PhotoPtr>{};
    }
    QList<PhotoPtr> targets;
    // Walking the photos rather than the checked paths gives library order and passes over paths
    // that have no photo.
    for (const PhotoPtr &photo : photos_)
        if (checked_.contains(photo->path))
            targets.append(photo);
    return targets;
}

QList<PhotoPtr> Library::syncTargets(const Photo &photo) const
{
    QList<PhotoPtr> targets;
    // The path is compared as well as the address, so another object for the same file is left out
    // too.
    for (const PhotoPtr &candidate : photos_)
        if (candidate.get() != &photo && candidate->path != photo.path && checked_.contains(candidate->path))
            targets.append(candidate);
    return targets;
}

QCoro::Task<> Library::waitForSaves()
{
    // Covers writes already queued; a save still waiting on its timer is not included.
    auto idle = worker_.idle();
    co_await idle;
}

void Library::scheduleSave()
{
    // Replacing the timer restarts the delay: changes at 0 and 300 ms give one write at about 800
    // ms.
    saveTimer_ = clock_.singleShot(kSaveDelay, [this] { writeSidecar(); });
}

std::optional<QFuture<std::optional<QString>>> Library::flushSave()
{
    if (!saveTimer_ || !saveTimer_->isActive())
        return std::nullopt;
    saveTimer_->stop();
    return writeSidecar();
}

std::optional<QFuture<std::optional<QString>>> Library::writeSidecar()
{
    if (!root_)
        return std::nullopt;
    // The text is built here, before queuing, so the worker does not read photos that may be
    // changing.
    return worker_.write(*root_, sidecarText(photos_));
}

} // namespace lumivare
