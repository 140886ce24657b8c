/*
 * Walks through a camera's storages and objects as a chain of PTP commands, and fetches single
 * files into a folder. readCatalogue starts the chain, readNextStorage gathers the handles of all
 * storages, and readNextObject turns them into files; each later command is sent from the answer
 * to the one before. The answers' callbacks share one CatalogueRead, which lives as long as one of
 * them holds it. The session is not owned and must be alive whenever the chain goes on.
 */
#include "host/platform/usb/camera_files.h"

#include "host/camera/incoming_shot.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_reader.h"

namespace lumivare::host {

namespace {

// The state of one reading. storages is used up from the front, while handles stays whole and next
// walks over it.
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
        // Moved out of the shared state, so that whatever the callback holds is let go when this
        // block ends.
        auto done = std::move(read->done);
        done(std::move(read->files));
        return;
    }
    // The index moves on before the command is sent, because the answer calls this function again
    // and must find the following handle.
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
    // GetObjectInfo starts only once every storage has been asked, so the files come out in the
    // order of the storages.
    if (read->storages.isEmpty()) {
        readNextObject(read);
        return;
    }
    const quint32 storage = read->storages.takeFirst();
    // Format 0 and association 0: every object of the storage, in every folder.
    read->session->send(ptp::GetObjectHandles, {storage, 0, 0}, std::nullopt,
                        [read, storage](quint16 code, QByteArray data) {
                            if (code == ptp::ResponseOK)
                                read->handles.append(ptp::PTPReader(std::move(data)).u32Array());
                            else
                                read->log(QStringLiteral("Catalogue: GetObjectHandles of storage ") +
                                          ptp::hex(storage) + QStringLiteral(" answered ") + ptp::hex(code));
                            // Goes on after a refusal too, so that one storage that cannot be read
                            // does not hide the others.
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
            read->log(QStringLiteral("Catalogue: GetStorageIDs answered ") + ptp::hex(code));
        } else {
            // The lower half of a storage id is 0 for a slot without a card.
            for (quint32 storage : ptp::PTPReader(std::move(data)).u32Array())
                if ((storage & 0xFFFF) != 0)
                    read->storages.append(storage);
        }
        // After a refused GetStorageIDs the list is empty, so the chain runs straight through and
        // done gets an empty catalogue, provided it is still wanted.
        readNextStorage(read);
    });
}

ObjectInfoAnswer objectInfoAnswer(quint32 handle, quint16 code, const QByteArray &data)
{
    if (code != ptp::ResponseOK)
        return {std::nullopt, ptp::hex(code)};
    std::optional<CameraFile> file = ptp::parseObjectInfo(handle, data);
    if (!file)
        return {std::nullopt, QStringLiteral("a dataset of %1 bytes").arg(data.size())};
    return {std::move(file), QString()};
}

void readObjectInfo(PTPSession &session, quint32 handle, std::function<void(std::optional<CameraFile>)> done)
{
    session.send(ptp::GetObjectInfo, {handle}, std::nullopt,
                 [handle, done = std::move(done)](quint16 code, QByteArray data) {
                     done(objectInfoAnswer(handle, code, data).file);
                 });
}

void downloadFile(PTPSession &session, const CameraFile &file, const QString &folder,
                  std::function<void(DownloadResult)> done)
{
    // The name is checked before anything is sent. In this case done runs inside the call, not
    // later.
    if (ptp::lastNameSegment(file.name).isEmpty()) {
        done({QString(), QStringLiteral("The camera gave an unusable file name: \"%1\"").arg(file.name)});
        return;
    }
    auto shot = std::make_shared<IncomingShot>(file.name, folder);
    session.receive(
        ptp::GetObject, {file.handle}, shot->sink(), [shot, done = std::move(done)](quint16 code, QByteArray) mutable {
            if (code != ptp::ResponseOK) {
                // Part of the file may have come in before the failure, so the shot is dropped and
                // never finished. Code 0 is reported as no answer at all; other codes are shown as
                // the camera's own.
                shot->discard();
                done({QString(), code == 0 ? QStringLiteral("the camera did not send the file")
                                           : QStringLiteral("the camera answered ") + ptp::hex(code)});
                return;
            }
            // Written as it came; done (and whatever it holds) comes back to the main thread.
            shot->finish([done = std::move(done)](IncomingShot::Result result) { done({result.path, result.error}); });
        });
}

} // namespace lumivare::host
