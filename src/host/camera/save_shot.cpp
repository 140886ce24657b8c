/*
 * Writes photos to disk on a single worker thread. saveShotInBackground wraps saveShot in a job,
 * onShotWriter queues it through startOnShotWriter, and the outcome comes back as a SavedShot,
 * with file system errors turned into its error text.
 */
#include "host/camera/save_shot.h"

#include "base/durable_file.h"
#include "base/errors.h"
#include "ptp/object_info.h"

#include <QThreadPool>

namespace lumivare::host {

namespace {

struct SerialPool : QThreadPool {
    // One thread makes the pool a queue: a second one would let two saves overlap and finish out
    // of order.
    SerialPool() { setMaxThreadCount(1); }
};
Q_GLOBAL_STATIC(SerialPool, serialPool)

} // namespace

SavedShot saveShot(const QByteArray &bytes, const QString &name, const QString &folder)
{
    // Only the last segment is used, so directories in the camera's name cannot lead outside the
    // folder.
    const QString fileName = ptp::lastNameSegment(name);
    if (fileName.isEmpty())
        return {QString(), QStringLiteral("The camera gave an unusable file name: \"%1\"").arg(name)};
    QString stem;
    QString extension;
    splitFileName(fileName, stem, extension);
    try {
        return {writeNewFileDurably(folder, stem, extension, bytes), QString()};
    } catch (const FileSystemError &error) {
        return {QString(), error.message()};
    }
}

QThreadPool &shotWriter()
{
    return *serialPool();
}

void startOnShotWriter(std::function<void()> work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    shotWriter().start(std::move(work));
}

void saveShotInBackground(QByteArray bytes, QString name, QString folder, std::function<void(SavedShot)> done)
{
    onShotWriter<SavedShot>([bytes = std::move(bytes), name = std::move(name),
                             folder = std::move(folder)] { return saveShot(bytes, name, folder); },
                            std::move(done));
}

} // namespace lumivare::host
