// New camera files: which become photos, under which name and first edit, and what happens to
// them next; and the kiosk's sample shot, which borrows the same shot streams.

#include "controller/app_controller.h"

#include "base/clock.h"
#include "base/errors.h"
#include "base/file_moves.h"
#include "base/free_name.h"
#include "base/off_thread.h"
#include "booth/core/booth.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/controller_log.h"
#include "engine/model/edited_key.h"
#include "engine/pixels/export_log.h"
#include "export/export_service.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "presets/preset_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivare {

namespace {

QString baseNameOf(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

// The extension with its dot and case as the camera wrote it; empty without one.
QString extensionOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
}

void deleteQuietly(const QString &path)
{
    if (!QFile::remove(path) && QFile::exists(path))
        qCWarning(lcController, "Could not delete %s", qUtf8Printable(path));
}

// Nobody waits for the automatic export of a new shot: a call that fails as a whole (an export
// folder that is gone) is logged here, or an unattended kiosk would export nothing, silently.
QCoro::Task<> exportNewShot(ExportService &exports, Library &library, PhotoPtr photo)
{
    const QString name = photo->fileName();
    try {
        auto exporting = exports.exportPhotos({photo}, library);
        co_await exporting;
    } catch (const std::exception &error) {
        qCWarning(lcExport).noquote()
            << QStringLiteral("the automatic export of %1 failed: %2").arg(name, errorText(error));
    }
}

} // namespace

QString AppController::editedKey(const Photo &photo) const
{
    return lumivare::editedKey(photo.path, photo.adjustments.toJsonText());
}

void AppController::onShot(const QString &path)
{
    const QString base = baseNameOf(path);
    if (!isImageFile(path)) {
        // A camera that shoots raw plus JPEG sends the raw file beside the sample's image. Which
        // one comes first is up to the camera, so a raw file that arrives while a sample is
        // pending waits for the image instead of being deleted blindly: it may be a real shot's.
        if (samplePending()) {
            setAside_.append(path);
            return;
        }
        if (lastSampleName_ && base == *lastSampleName_ && clock_.now() < lastSampleUntil_)
            deleteQuietly(path);
        return;
    }
    if (samplePending()) {
        lastSampleName_ = base;
        lastSampleUntil_ = clock_.now().addMSecs(kSampleRawWindow.count());
        for (const QString &waiting : std::exchange(setAside_, {}))
            if (baseNameOf(waiting) == base)
                deleteQuietly(waiting);
        pendingSample_->complete(path);
        return;
    }
    handleShot(path); // runs on by itself; a second shot may start before this one has ended
}

QCoro::Task<> AppController::handleShot(QString path)
{
    QPointer<AppController> self(this);
    try {
        auto renaming = renameShot(path);
        path = co_await renaming;
    } catch (const std::exception &error) {
        qCWarning(lcController, "The new shot %s could not be renamed: %s", qUtf8Printable(path), error.what());
        co_return;
    }
    if (!self)
        co_return;

    Library::AddOptions first;
    const QList<PhotoPtr> &photos = library_->photos();
    const PhotoPtr newest = photos.isEmpty() ? nullptr : photos.first();
    switch (tether_->nextEffect()) {
    case TetherNextEffect::look:
        if (const auto look = presets_->autoAdjustments()) {
            first.adjustments = *look;
            first.lookId = presets_->autoLookId();
            first.intensity = presets_->autoIntensity();
        }
        break;
    case TetherNextEffect::syncPrevious:
        if (newest) {
            first.adjustments = newest->adjustments.copyWith({.liquify = false});
            first.lookId = newest->lookId;
            first.intensity = newest->intensity;
        }
        break;
    case TetherNextEffect::none:
        break;
    }
    if (tether_->mirror())
        first.adjustments = first.adjustments.copyWith({.flipHorizontal = true});
    first.select = tether_->preview() == TetherPreview::locateLatest;
    const PhotoPtr photo = library_->add(path, first);

    booth().shotArrived(photo->path);

    if (const auto style = tether_->autoFrame()) {
        auto framing = autoFrame(photo, *style);
        co_await framing;
        if (!self)
            co_return;
    }
    if (quality_->enabled()) {
        auto checking = checkQuality(photo);
        co_await checking;
        if (!self)
            co_return;
    }

    const bool autoExport = exports_->autoExportShots();
    if (quality_->holds(*photo)) {
        if (autoExport)
            exportNewShot(*exports_, *library_, photo);
        co_return;
    }
    drive_->shotArrived(photo->path);
    const bool editedWanted = drive_->autoUpload() && drive_->what() != DriveUploadWhat::originals && photo->isEdited();
    if (autoExport || editedWanted)
        exportNewShot(*exports_, *library_, photo); // each copy then passes the export hook
}

QCoro::Task<QString> AppController::renameShot(QString path)
{
    const QString base = baseNameOf(path);
    const QString name = tether_->nameFor(base);
    if (name == base)
        co_return path;
    const QString folder = QFileInfo(path).absolutePath();
    const QString extension = extensionOf(path);
    auto moving = runOffThread([path, folder, name, extension] {
        return claimFreeName(folder, name, extension,
                             [&path](const QString &candidate) { return moveWithoutReplacing(path, candidate); });
    });
    const QString moved = co_await moving;
    co_return moved;
}

QCoro::Task<std::optional<QString>> AppController::captureSample(QString folder)
{
    if (pendingSample_ || shutter().busy() || shutter().countdown())
        co_return std::nullopt;
    pendingSample_.emplace();
    PendingAnswer<std::optional<QString>> answer = *pendingSample_;
    QPointer<AppController> self(this);
    // Ends the sample on every way out; raw files set aside for it are then left as they are.
    auto endSample = [self] {
        if (!self)
            return;
        self->pendingSample_.reset();
        self->setAside_.clear();
    };

    std::optional<QString> arrived;
    try {
        auto capturing = camera_->capture();
        const std::optional<QString> refused = co_await capturing;
        if (!self)
            co_return std::nullopt;
        if (refused) {
            camera_->note(QStringLiteral("Sample shot: ") + *refused);
            endSample();
            co_return std::nullopt;
        }
        std::unique_ptr<Timer> timeout =
            clock_.singleShot(kSampleWait, [answer]() mutable { answer.complete(std::nullopt); });
        arrived = co_await answer;
        timeout.reset();
        if (!self)
            co_return std::nullopt;
        if (!arrived) {
            endSample();
            co_return std::nullopt;
        }

        const QString source = *arrived;
        const QString target = QDir(folder).filePath(
            QStringLiteral("sample-%1%2").arg(clock_.now().toMSecsSinceEpoch() * 1000).arg(extensionOf(source)));
        auto moving = runOffThread([folder, source, target] {
            if (!QDir().mkpath(folder))
                throw FileSystemError(QStringLiteral("Cannot create %1").arg(folder));
            moveFileAcrossVolumes(source, target);
            return true;
        });
        co_await moving;
        endSample();
        co_return target;
    } catch (...) {
        endSample();
        throw;
    }
}

} // namespace lumivare
