#pragma once

#include "host/camera/completions.h"
#include "host/camera/ptp_session.h"
#include "ptp/object_info.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// One entry of a camera's catalogue, from its ObjectInfo dataset.
using CameraFile = ptp::ObjectInfo;

// Reads the catalogue: the storage ids (storages without media are left out), the object handles
// of each storage and the ObjectInfo of each handle, one command after the other so that a
// tether's commands are never held up by more than one of them. A step the camera refuses is
// logged and skipped; done gets what could be read. The reading stops without a word (done never
// runs) as soon as wanted answers false, which is asked before every command.
void readCatalogue(PTPSession &session, LogFunction log, std::function<bool()> wanted,
                   std::function<void(QList<CameraFile>)> done);

// A GetObjectInfo answer: the file, or why there is none, for the log: the camera's refusal
// ("0x2009") or a dataset too short to name the file ("a dataset of 12 bytes").
struct ObjectInfoAnswer {
    std::optional<CameraFile> file;
    QString problem;
};
ObjectInfoAnswer objectInfoAnswer(quint32 handle, quint16 code, const QByteArray &data);

// The ObjectInfo of one object; none when objectInfoAnswer finds none.
void readObjectInfo(PTPSession &session, quint32 handle, std::function<void(std::optional<CameraFile>)> done);

struct DownloadResult {
    QString path;  // the file written
    QString error; // why nothing was written
    bool ok() const { return error.isEmpty(); }
};

// GetObject, then saveShot into the folder (never replacing a file: a taken name gets "-1",
// "-2", ...). The file is written off the main thread; done runs on the main thread.
void downloadFile(PTPSession &session, const CameraFile &file, const QString &folder,
                  std::function<void(DownloadResult)> done);

} // namespace lumivare::host
