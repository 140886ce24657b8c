/*
 * Puts a photo's bytes into a folder and reports whether they were saved, were there before or
 * failed. storeShot does the whole job on the calling thread: it compares with a file of the same
 * name, saves, flushes the file and then flushes its folder. storeShotInBackground queues that
 * same call on a pool of one thread and posts the result to the application object's thread.
 */
#include "host/camera/fuji/fuji_shot_store.h"

#include "host/camera/save_shot.h"
#include "ptp/object_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace lumivare::host {

namespace {

struct SerialPool : QThreadPool {
    SerialPool() { setMaxThreadCount(1); }
};
Q_GLOBAL_STATIC(SerialPool, serialPool)

// The file at path holds exactly these bytes.
bool sameContent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Sizes are compared before the file is opened, so a file of another length costs no reading.
    if (!QFileInfo(path).isFile() || file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    for (qint64 offset = 0; offset < bytes.size(); offset += kChunk) {
        const QByteArray chunk = file.read(kChunk);
        // The last chunk is shorter: 2,500,000 bytes are read as 1,048,576, 1,048,576 and 402,848.
        // A read that returns less than expected counts as different content.
        const qint64 expected = std::min(kChunk, bytes.size() - offset);
        if (chunk.size() != expected || std::memcmp(chunk.constData(), bytes.constData() + offset, size_t(expected)) != 0)
            return false;
    }
    return true;
}

// Flushes a file (or a folder's entries) to the disk; 0 or the errno of the failure.
int flush(const QString &path, bool directory)
{
    // fsync works on a descriptor, and read-only is enough for a folder too. O_DIRECTORY makes the
    // open fail if the path is no folder.
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int failure = ::fsync(fd) == 0 ? 0 : errno;
    // The first failure is the one reported; an error from close counts only when fsync succeeded.
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    return failure;
}

} // namespace

StoredShot storeShot(const QByteArray &bytes, const QString &name, const QString &folder)
{
    const QString fileName = ptp::lastNameSegment(name);
    if (!fileName.isEmpty()) {
        const QString existing = QDir(folder).absoluteFilePath(fileName);
        if (sameContent(existing, bytes))
            return {StoredShot::Outcome::alreadyThere, existing, QString()};
    }

    const SavedShot saved = saveShot(bytes, name, folder);
    if (!saved.ok())
        return {StoredShot::Outcome::failed, QString(), saved.error};
    // The camera's copy is deleted once this answers: the bytes have to be on the disk by then.
    int failure = flush(saved.path, false);
    // Flushing the file does not cover its new entry in the folder, which needs a flush of its
    // own.
    if (failure == 0)
        failure = flush(QFileInfo(saved.path).absolutePath(), true);
    if (failure != 0)
        return {StoredShot::Outcome::failed, saved.path,
                QStringLiteral("Could not flush %1 to the disk: %2")
                    .arg(saved.path, QString::fromLocal8Bit(std::strerror(failure)))};
    return {StoredShot::Outcome::saved, saved.path, QString()};
}

QThreadPool &shotStorePool()
{
    return *serialPool();
}

void storeShotInBackground(QByteArray bytes, QString name, QString folder, std::function<void(StoredShot)> done)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        done(storeShot(bytes, name, folder));
        return;
    }
    shotStorePool().start([application, bytes = std::move(bytes), name = std::move(name),
                                          folder = std::move(folder), done = std::move(done)]() mutable {
        StoredShot stored = storeShot(bytes, name, folder);
        // Drops the task's hold on the photo, so that an answer waiting in the event queue does
        // not keep it in memory.
        bytes = QByteArray();
        QMetaObject::invokeMethod(
            application, [done = std::move(done), stored = std::move(stored)] { done(stored); },
            Qt::QueuedConnection);
    });
}

} // namespace lumivare::host

