/*
 * Runs scans and sidecar writes on a single-thread pool and remembers which folders had a damaged
 * sidecar when last scanned. A scan sets or clears that mark; the next write of the folder acts on
 * it before replacing the file. The set has no lock because only the jobs use it, one at a time.
 */
#include "library/folder_worker.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "library/library_log.h"
#include "library/sidecar.h"

#include <QDebug>

namespace lumivare {

FolderWorker::FolderWorker()
{
    pool_.setMaxThreadCount(1); // one job at a time, in the order queued
}

FolderWorker::~FolderWorker()
{
    // Queued jobs use this object's members, so they must end first.
    pool_.waitForDone();
}

QCoro::Task<FolderScan> FolderWorker::scan(QString folder)
{
    return runOffThread(
        [this, folder] {
            FolderScan scan = scanFolder(folder);
            if (scan.sidecar.damaged)
                damaged_.insert(scan.folder);
            else
                damaged_.erase(scan.folder);
            return scan;
        },
        &pool_);
}

QFuture<std::optional<QString>> FolderWorker::write(const QString &folder, const QByteArray &bytes)
{
    return QtConcurrent::run(&pool_, [this, folder, bytes]() -> std::optional<QString> {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kSidecarName);
        try {
            if (damaged_.count(folder)) {
                keepDamagedCopy(path);
                // Reached only once the copy exists: if keeping it fails, nothing is overwritten
                // and the next write tries again.
                damaged_.erase(folder);
            }
            writeAtomically(path, bytes);
            return std::nullopt;
        } catch (const Error &error) {
            qCWarning(lcLibrary).noquote() << QStringLiteral("the sidecar was not saved: ") + error.message();
            return error.message();
        }
    });
}

QFuture<void> FolderWorker::idle()
{
    return QtConcurrent::run(&pool_, [] {});
}

} // namespace lumivare
