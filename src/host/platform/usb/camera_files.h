#pragma once

#include "host/camera/completions.h"
#include "host/camera/ptp_codes.h"
#include "host/camera/ptp_session.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// One entry of a camera's catalogue, from its ObjectInfo dataset.
struct CameraFile {
    quint32 storageID = 0;
    quint32 handle = 0;
    quint16 format = 0;
    quint32 parent = 0;
    qint64 size = 0;             // 0xFFFFFFFF stands for 4 GB or more
    QString name;
    QDateTime captureDate;       // invalid when the camera gives none
    QDateTime modificationDate;  // likewise

    bool isFolder() const { return format == ptp::FormatAssociation; }
    // When the file was made: its capture date, else its modification date.
    QDateTime creationDate() const { return captureDate.isValid() ? captureDate : modificationDate; }
};

// Parses an ObjectInfo dataset; never fails (what is missing reads as zero or empty).
CameraFile parseObjectInfo(quint32 handle, const QByteArray &data);

// A PTP date and time, "YYYYMMDDThhmmss" with optional tenths and an optional "Z" or "+hhmm" /
// "-hhmm"; without a zone it is the camera's local time. Invalid when the text is not one.
QDateTime parsePtpDate(const QString &text);

// Reads the catalogue: the storage ids (storages without media are left out), the object handles
// of each storage and the ObjectInfo of each handle, one command after the other so that a
// tether's commands are never held up by more than one of them. A step the camera refuses is
// logged and skipped; done gets what could be read. The reading stops without a word (done never
// runs) as soon as wanted answers false, which is asked before every command.
void readCatalogue(PTPSession &session, LogFunction log, std::function<bool()> wanted,
                   std::function<void(QList<CameraFile>)> done);

// The ObjectInfo of one object; none when the camera refuses it.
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
