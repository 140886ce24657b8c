#pragma once

#include "host/camera/completions.h"
#include "host/platform/usb/camera_files.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace lumivare::host {

class UsbCamera;

// Card-reader mode: the camera's new catalogue files are downloaded into the destination folder,
// each file once for the life of the process (known by its name, size and creation time), and
// only files created at or after the cut-off. Main thread only.
class CardReaderDownloads {
public:
    static constexpr std::chrono::seconds kCutoff{120}; // before the camera was found

    // log: one line of the camera log; saved: the absolute path of a written file.
    CardReaderDownloads(LogFunction log, std::function<void(const QString &path)> saved);

    // A camera was found at this instant: files created more than 120 s earlier are left alone.
    void cameraFound(const QDateTime &when);

    // New catalogue items of the camera: files (not folders) with a creation date at or after
    // the cut-off that were not asked for before are downloaded.
    void itemsAdded(UsbCamera &camera, const QList<CameraFile> &items, const QString &destination);

    // "name-size-seconds since 1970" (0 seconds without a creation date).
    static QString key(const CameraFile &file);

private:
    void download(UsbCamera &camera, const CameraFile &file, const QString &destination);

    LogFunction log_;
    std::function<void(const QString &)> saved_;
    QDateTime cutoff_;
    QSet<QString> seen_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
