#include "host/platform/usb/camera_files.h"

#include "host/camera/ptp_reader.h"
#include "host/camera/save_shot.h"
#include "host/platform/usb/still_image_codes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimeZone>

namespace lumivare::host {

CameraFile parseObjectInfo(quint32 handle, const QByteArray &data)
{
    PTPReader reader(data);
    CameraFile file;
    file.handle = handle;
    file.storageID = reader.u32();
    file.format = reader.u16();
    reader.u16();              // ProtectionStatus
    file.size = reader.u32();  // ObjectCompressedSize
    reader.u16();              // ThumbFormat
    for (int i = 0; i < 6; ++i)
        reader.u32();          // ThumbCompressedSize .. ImageBitDepth
    file.parent = reader.u32();
    reader.u16();              // AssociationType
    reader.u32();              // AssociationDesc
    reader.u32();              // SequenceNumber
    file.name = reader.string();
    file.captureDate = parsePtpDate(reader.string());
    file.modificationDate = parsePtpDate(reader.string());
    return file;
}

QDateTime parsePtpDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})(?:\.\d)?(Z|[+-]\d{4})?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = match.captured(7);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, QTimeZone(offset));
}

namespace {

struct CatalogueRead {
    PTPSession *session = nullptr;
    LogFunction log;
    std::function<bool()> wanted;
    std::function<void(QList<CameraFile>)> done;
    QList<quint32> storages;
    QList<quint32> handles;
    qsizetype next = 0;
    QList<CameraFile> files;
};

void readNextObject(const std::shared_ptr<CatalogueRead> &read)
{
    if (!read->wanted())
        return;
    if (read->next >= read->handles.size()) {
        auto done = std::move(read->done);
        done(std::move(read->files));
        return;
    }
    const quint32 handle = read->handles.at(read->next++);
    readObjectInfo(*read->session, handle, [read](std::optional<CameraFile> file) {
        if (file)
            read->files.append(std::move(*file));
        readNextObject(read);
    });
}

void readNextStorage(const std::shared_ptr<CatalogueRead> &read)
{
    if (!read->wanted())
        return;
    if (read->storages.isEmpty()) {
        readNextObject(read);
        return;
    }
    const quint32 storage = read->storages.takeFirst();
    // Format 0 and association 0: every object of the storage, in every folder.
    read->session->send(ptp::GetObjectHandles, {storage, 0, 0}, std::nullopt,
                        [read, storage](quint16 code, QByteArray data) {
                            if (code == ptp::ResponseOK)
                                read->handles.append(PTPReader(std::move(data)).u32Array());
                            else
                                read->log(QStringLiteral("Catalogue: GetObjectHandles of storage ") + hex(storage)
                                          + QStringLiteral(" answered ") + hex(code));
                            readNextStorage(read);
                        });
}

} // namespace

void readCatalogue(PTPSession &session, LogFunction log, std::function<bool()> wanted,
                   std::function<void(QList<CameraFile>)> done)
{
    auto read = std::make_shared<CatalogueRead>();
    read->session = &session;
    read->log = std::move(log);
    read->wanted = std::move(wanted);
    read->done = std::move(done);
    session.send(ptp::GetStorageIDs, {}, std::nullopt, [read](quint16 code, QByteArray data) {
        if (code != ptp::ResponseOK) {
            read->log(QStringLiteral("Catalogue: GetStorageIDs answered ") + hex(code));
        } else {
            // The lower half of a storage id is 0 for a slot without a card.
            for (quint32 storage : PTPReader(std::move(data)).u32Array())
                if ((storage & 0xFFFF) != 0)
                    read->storages.append(storage);
        }
        readNextStorage(read);
    });
}

void readObjectInfo(PTPSession &session, quint32 handle, std::function<void(std::optional<CameraFile>)> done)
{
    session.send(ptp::GetObjectInfo, {handle}, std::nullopt,
                 [handle, done = std::move(done)](quint16 code, QByteArray data) {
                     if (code != ptp::ResponseOK) {
                         done(std::nullopt);
                         return;
                     }
                     done(parseObjectInfo(handle, data));
                 });
}

void downloadFile(PTPSession &session, const CameraFile &file, const QString &folder,
                  std::function<void(DownloadResult)> done)
{
    session.send(ptp::GetObject, {file.handle}, std::nullopt,
                 [name = file.name, folder, done = std::move(done)](quint16 code, QByteArray data) mutable {
                     if (code != ptp::ResponseOK) {
                         done({QString(), code == 0 ? QStringLiteral("the camera did not send the file")
                                                    : QStringLiteral("the camera answered ") + hex(code)});
                         return;
                     }
                     QCoreApplication *application = QCoreApplication::instance();
                     if (!application) {
                         const SavedShot saved = saveShot(data, name, folder);
                         done({saved.path, saved.error});
                         return;
                     }
                     // The write of a large file stays off the main thread; done (and whatever
                     // it holds) comes back there.
                     QThreadPool::globalInstance()->start(
                         [application, data = std::move(data), name, folder, done = std::move(done)]() mutable {
                             const SavedShot saved = saveShot(data, name, folder);
                             data = QByteArray();
                             QMetaObject::invokeMethod(
                                 application, [done = std::move(done), saved] { done({saved.path, saved.error}); },
                                 Qt::QueuedConnection);
                         });
                 });
}

} // namespace lumivare::host
