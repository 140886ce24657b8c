/*
 * Turns the camera's catalogue reports into downloads: finding a camera sets a cut-off time, each
 * reported item is checked against it, and what passes is requested once and reported through the
 * log and saved callbacks.
 */
#include "host/camera/bridge/card_reader.h"

#include "host/platform/usb/usb_camera.h"

#include <QFileInfo>

namespace lumivare::host {

namespace {

QString nameOrMark(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("?") : name;
}

} // namespace

CardReaderDownloads::CardReaderDownloads(LogFunction log, std::function<void(const QString &)> saved)
    : log_(std::move(log)), saved_(std::move(saved))
{
}

void CardReaderDownloads::cameraFound(const QDateTime &when)
{
    // A camera found at 12:00:00 gives a cut-off of 11:58:00; until this has run the cut-off is
    // invalid and itemsAdded applies no age limit.
    cutoff_ = when.addSecs(-kCutoff.count());
}

QString CardReaderDownloads::key(const CameraFile &file)
{
    const QDateTime created = file.creationDate();
    // A 2048-byte A.JPG without a valid date gets the key "A.JPG-2048-0".
    const qint64 seconds = created.isValid() ? created.toSecsSinceEpoch() : 0;
    return file.name + QLatin1Char('-') + QString::number(file.size) + QLatin1Char('-') + QString::number(seconds);
}

void CardReaderDownloads::itemsAdded(UsbCamera &camera, const QList<CameraFile> &items, const QString &destination)
{
    for (const CameraFile &item : items) {
        const QDateTime created = item.creationDate();
        if (item.isFolder() || !created.isValid() || (cutoff_.isValid() && created < cutoff_))
            continue;
        download(camera, item, destination);
    }
}

void CardReaderDownloads::download(UsbCamera &camera, const CameraFile &file, const QString &destination)
{
    const QString fileKey = key(file);
    if (seen_.contains(fileKey))
        return;
    // Marked before the request, so a repeated report is ignored while the download still runs; a
    // failed download stays marked too.
    seen_.insert(fileKey);
    const QString name = nameOrMark(file.name);
    log_(QStringLiteral("New photo: ") + name);
    // The completion may run after this object is gone; the weak pointer expires with alive_, so
    // it is tested before any member is touched.
    std::weak_ptr<char> alive = alive_;
    // The folder is made by the download itself (saveShot creates it when missing).
    camera.download(file, destination, [this, alive, name](DownloadResult result) {
        if (alive.expired())
            return;
        if (!result.ok()) {
            log_(QStringLiteral("✗ ") + name + QStringLiteral(": ") + result.error);
            return;
        }
        log_(QStringLiteral("✓ Saved ") + QFileInfo(result.path).fileName());
        saved_(result.path);
    });
}

} // namespace lumivare::host
