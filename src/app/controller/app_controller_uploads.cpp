// What of the working folder goes to Google Drive, and the booth prints composed from photos.
#include "controller/app_controller.h"

#include "base/await_every.h"
#include "base/errors.h"
#include "base/free_name.h"
#include "base/off_thread.h"
#include "booth/core/argument_error.h"
#include "booth/core/compose_strip.h"
#include "booth/frames/compose_slot_frame.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/controller_log.h"
#include "engine/pool/background_render.h"
#include "export/export_service.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "print/print_service.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <vector>

namespace lumivare {

namespace {

// The long side of the photos handed to a composer.
constexpr int kPreparedLongSide = 4800;

// Years are written as they are and the other parts padded to two digits: 7 March 2024, 09:05:02
// gives "Strip 2024-03-07 09.05.02". The time is split by dots because Windows forbids colons in
// file names. Two sheets made in the same second get the same base, and writeNewSheet then tells
// them apart by suffix.
QString stripBaseName(const QDateTime &local)
{
    const QDate date = local.date();
    const QTime time = local.time();
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("Strip %1-%2-%3 %4.%5.%6")
        .arg(QString::number(date.year()), two(date.month()), two(date.day()), two(time.hour()), two(time.minute()),
             two(time.second()));
}

// Creates the first free "<base>.jpg", "<base>-1.jpg", ... in the folder and writes the bytes.
// The file is created exclusively, so sheets written at the same moment never share a name.
// Runs off the UI thread.
QString writeNewSheet(const QString &folder, const QString &base, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Cannot create the folder %1").arg(folder));
    // The callback answers false for a name that is taken, so the search moves on to the next; an
    // exception ends the search, since another name would not help.
    return claimFreeName(folder, base, QStringLiteral(".jpg"), [&bytes](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // NewOnly makes open fail on an existing file as well as on a real error. Only the
            // first is a taken name; a folder without write permission, say, leaves no file and is
            // reported.
            if (QFileInfo::exists(path))
                return false;
            throw FileSystemError(QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
        }
        // QFile buffers writes, so a full disk may show only at the flush; the byte count alone
        // would not prove that the sheet was stored.
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            const QString reason = file.errorString();
            // A partly written sheet must not stay under the claimed name. The file was closed
            // above because Windows does not delete a file that is still open.
            QFile::remove(path);
            throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, reason));
        }
        return true;
    });
}

// A fresh "strip…" folder in the system's temporary folder; the caller removes it.
QString makeStripFolder()
{
    const QString tempRoot = QDir::tempPath();
    QDir().mkpath(tempRoot);
    // Qt replaces the six X's with random characters, so sheets composed at the same time get
    // separate folders.
    QTemporaryDir dir(QDir(tempRoot).filePath(QStringLiteral("stripXXXXXX")));
    if (!dir.isValid())
        throw FileSystemError(QStringLiteral("Cannot create a temporary folder: %1").arg(dir.errorString()));
    // Without this the destructor of dir would delete the folder as this function returns, and the
    // caller would get a path to nothing.
    dir.setAutoRemove(false);
    return dir.path();
}

// Removes the folder when the sheet's work ends, however it ends; the deletion runs off the UI
// thread and its failure is ignored.
struct RemoveFolderWhenDone {
    QString folder;
    ~RemoveFolderWhenDone()
    {
        // An empty path must be skipped: QDir reads it as the current directory, which would then
        // be deleted. The lambda takes its own copy because this object is gone by the time the
        // pool thread runs.
        if (!folder.isEmpty())
            (void)QtConcurrent::run([folder = folder] { QDir(folder).removeRecursively(); });
    }
};

// Takes its arguments by value since the caller doesn't await the task, and the coroutine may
// outlive the caller's variables.
QCoro::Task<> printIgnoringFailure(QPointer<PrintService> printing, QString path)
{
    if (!printing)
        co_return;
    try {
        auto print = printing->printImage(path);
        co_await print;
    } catch (const std::exception &error) {
        // The print service shows its own error; the sheet is written either way.
        qCDebug(lcController).noquote() << "Automatic print of" << QFileInfo(path).fileName()
                                        << "failed:" << error.what();
    }
}

// Being a coroutine, it delivers the missing-frame error when the task is awaited, not at the
// call.
QCoro::Task<QByteArray> composeOnSlotFrame(SlotFrame frame, std::optional<FrameText> text, QStringList paths)
{
    if (!frame.path || frame.path->isEmpty())
        throw StateError(l10n::tr(QStringLiteral("The frame is not on this computer")));
    auto composing = composeSlotFrame(SlotFramePrint::of(frame, std::move(paths), std::move(text)));
    QByteArray bytes = co_await composing;
    co_return bytes;
}

} // namespace

// Collects, in library order, what still has to go up under the current Drive setting. With
// "edited" the first list stays empty, with "originals" the second; otherwise an edited photo can
// stand in both. Photos held back by the quality filter are in neither.
AppController::PendingUploads AppController::pendingUploads() const
{
    PendingUploads pending;
    const DriveUploadWhat what = drive_->what();
    for (const PhotoPtr &photo : library_->photos()) {
        if (quality_->holds(*photo))
            continue;
        if (what != DriveUploadWhat::edited && !drive_->isUploaded(photo->path))
            pending.originals.append(photo);
        // The upload of an edit is looked up by path and edit key together, so it is tracked apart
        // from that of the original.
        if (what != DriveUploadWhat::originals && photo->isEdited() &&
            !drive_->isEditUploaded(photo->path, editedKey(*photo)))
            pending.edited.append(photo);
    }
    return pending;
}

// Works in stages: check the quality of pending photos, list again what may go up, queue originals
// and edits already exported, then export the remaining edits and queue those.
QCoro::Task<> AppController::uploadAllNow()
{
    // The controller may be destroyed while a co_await is suspended, so self is tested after each
    // one before a member is touched.
    const QPointer<AppController> self(this);
    if (quality_->enabled()) {
        const PendingUploads before = pendingUploads();
        QList<PhotoPtr> unchecked;
        // A photo pending both as original and as edit is checked once.
        QSet<QString> seen;
        for (const QList<PhotoPtr> *list : {&before.originals, &before.edited})
            for (const PhotoPtr &photo : *list)
                if (!seen.contains(photo->path)) {
                    seen.insert(photo->path);
                    unchecked.append(photo);
                }
        for (const PhotoPtr &photo : unchecked) {
            // A photo that already carries a result is not checked again.
            if (photo->issues)
                continue;
            auto checking = checkQuality(photo);
            co_await checking;
            if (!self)
                co_return;
        }
    }

    // Listed afresh because the checks may have made the filter hold photos that were pending
    // before, and the library may have changed during the waits.
    const PendingUploads pending = pendingUploads();
    // Runs from the end, so the last pending photo in library order is queued first; the edits
    // below follow the same order.
    for (qsizetype i = pending.originals.size() - 1; i >= 0; --i)
        drive_->enqueue(pending.originals[i]->path);

    QList<PhotoPtr> toExport;
    for (qsizetype i = pending.edited.size() - 1; i >= 0; --i) {
        const PhotoPtr &photo = pending.edited[i];
        // The recorded export may have been deleted from disk since, in which case the edit is
        // rendered again.
        if (photo->exportedPath && QFileInfo::exists(*photo->exportedPath))
            drive_->enqueueEdited(*photo->exportedPath, editedKey(*photo), photo->path);
        else
            toExport.append(photo);
    }
    if (toExport.isEmpty())
        co_return;
    auto exporting = exports_->exportPhotos(toExport, *library_);
    co_await exporting;
    if (!self)
        co_return;
    // A photo that has no exported path after the export is left out and the others are still
    // queued.
    for (const PhotoPtr &photo : toExport)
        if (photo->exportedPath)
            drive_->enqueueEdited(*photo->exportedPath, editedKey(*photo), photo->path);
}

// The counterpart of pendingUploads: the photos it passes over because of the filter, in library
// order.
QList<PhotoPtr> AppController::heldBack() const
{
    QList<PhotoPtr> held;
    for (const PhotoPtr &photo : library_->photos())
        if (quality_->holds(*photo))
            held.append(photo);
    return held;
}

QCoro::Task<> AppController::uploadAnyway(PhotoPtr photo)
{
    // Set even if the filter does not hold the photo at the moment; uploadPhoto sets the mark only
    // for a held one.
    library_->setQuality(*photo, {.uploadAnyway = true});
    auto uploading = uploadPhoto(std::move(photo));
    co_await uploading;
}

// The setting picks the files. For an edited photo, "originals" queues the original, "edited" only
// the edit, any other value both. An unedited photo goes up as the original under every setting,
// as it has no edit to send.
QCoro::Task<> AppController::uploadPhoto(PhotoPtr photo)
{
    if (quality_->holds(*photo))
        library_->setQuality(*photo, {.uploadAnyway = true});
    const DriveUploadWhat what = drive_->what();
    const bool edited = photo->isEdited();
    // A photo uploaded by hand goes up even when automatic upload is off.
    if (what != DriveUploadWhat::edited || !edited)
        drive_->enqueue(photo->path);
    if (what == DriveUploadWhat::originals || !edited)
        co_return;
    if (!photo->exportedPath || !QFileInfo::exists(*photo->exportedPath)) {
        // Exporting suspends, and the controller may be gone afterwards. When the export is still
        // on disk this wait is skipped.
        const QPointer<AppController> self(this);
        auto exporting = exports_->exportPhotos({photo}, *library_);
        co_await exporting;
        if (!self)
            co_return;
    }
    if (photo->exportedPath)
        drive_->enqueueEdited(*photo->exportedPath, editedKey(*photo), photo->path);
}

QCoro::Task<QString> AppController::composeStripFor(QList<PhotoPtr> photos, StripLayout layout, QColor background,
                                                    std::optional<QString> caption, std::optional<QString> framePath,
                                                    bool share, std::optional<bool> /*autoPrint*/)
{
    // The composer runs only after the photos are prepared, long after this function has returned,
    // so it owns copies of the layout, colour, caption and frame path.
    Composer compose = [layout, background, caption = std::move(caption),
                        framePath = std::move(framePath)](QStringList paths) {
        return composeStrip(std::move(paths), layout, background, caption, framePath);
    };
    return composeSheet(std::move(photos), std::move(compose), share);
}

QCoro::Task<QString> AppController::composeSlotFrameFor(QList<PhotoPtr> photos, SlotFrame frame,
                                                        std::optional<FrameText> text)
{
    Composer compose = [frame = std::move(frame), text = std::move(text)](QStringList paths) {
        // Frame and text are passed by value into the coroutine's own parameters, so it does not
        // depend on the lambda's captures while suspended.
        return composeOnSlotFrame(frame, text, std::move(paths));
    };
    // Sheets on a slot frame are neither handed to Drive nor printed automatically here: share is
    // false.
    return composeSheet(std::move(photos), std::move(compose), false);
}

// The common path of both kinds of sheet: prepare the photos in a temporary folder, let the
// composer turn them into JPEG bytes, write these under a free name in the prints folder, then
// share and print if asked. The result is the path of the written sheet.
QCoro::Task<QString> AppController::composeSheet(QList<PhotoPtr> photos, Composer compose, bool share)
{
    if (photos.isEmpty())
        throw ArgumentError(QStringLiteral("photos"), l10n::tr(QStringLiteral("No photos")));
    if (!library_->root())
        throw StateError(l10n::tr(QStringLiteral("No folder is open")));
    // Folder and name are settled before the first wait, so opening another folder meanwhile does
    // not divert the sheet, and its name bears the time of the request.
    const QString printsFolder = QDir(*library_->root()).filePath(kPrintsFolder);
    const QString baseName = stripBaseName(clock_.now().toLocalTime());
    const QPointer<AppController> self(this);

    auto making = runOffThread(makeStripFolder);
    const QString tempFolder = co_await making;
    // Lives in the coroutine frame, so the folder goes both after a normal return and when a later
    // step throws.
    RemoveFolderWhenDone temporary{tempFolder};
    const QDir tempDir(tempFolder);

    // Every photo is prepared at once; all are awaited before any failure is passed on, so no
    // export still writes into the folder when it goes.
    QStringList prepared;
    std::vector<QCoro::Task<>> exports;
    exports.reserve(std::size_t(photos.size()));
    for (qsizetype i = 0; i < photos.size(); ++i) {
        // Named by position, 0.jpg, 1.jpg and so on, so the same photo chosen twice gets two files
        // and the composer receives the paths in the chosen order.
        const QString out = tempDir.filePath(QString::number(i) + QStringLiteral(".jpg"));
        prepared.append(out);
        exports.push_back(
            BackgroundRender::exportFileInBackground(photos[i]->path, photos[i]->adjustments, out, kPreparedLongSide));
    }
    auto exported = awaitEvery(exports);
    co_await exported;

    auto composing = compose(prepared);
    const QByteArray bytes = co_await composing;

    auto writing =
        runOffThread([printsFolder, baseName, bytes] { return writeNewSheet(printsFolder, baseName, bytes); });
    const QString path = co_await writing;

    // If the controller has gone, the sheet is still written and its path returned; just sharing
    // and printing are dropped.
    if (share && self) {
        shareStrip(path);
        // Not awaited, so the caller gets the path without waiting for the printer.
        if (printing_->autoPrint())
            printIgnoringFailure(QPointer<PrintService>(printing_.get()), path);
    }
    co_return path;
}

void AppController::shareStrip(const QString &path)
{
    const QFileInfo strip(path);
    // The strip stands for a photo of the working folder, two levels above it.
    const QString root = QFileInfo(strip.absolutePath()).absolutePath();
    // For /work/prints/Strip A.jpg the root is /work, the key "strip:Strip A.jpg" and the photo
    // path /work/Strip A.jpg. That last path only identifies the strip; no file is created there.
    drive_->editedSaved(path, QStringLiteral("strip:") + strip.fileName(), QDir(root).filePath(strip.fileName()));
}

} // namespace lumivare
