#pragma once
// Runs the library's folder scans and sidecar writes one job at a time, in the order they were
// asked for, on a thread of its own: two writes never overlap, each replaces the file atomically,
// and a scan never reads a sidecar while it is being written.

#include "library/folder_files.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <optional>
#include <set>

namespace lumivare {

class FolderWorker {
public:
    FolderWorker();
    // Waits for the jobs already queued.
    ~FolderWorker();
    FolderWorker(const FolderWorker &) = delete;
    FolderWorker &operator=(const FolderWorker &) = delete;

    // scanFolder on the worker; a failure is thrown. When the sidecar could not be read in full,
    // the next write of that folder first keeps a copy of it (".bad", ".bad-1", ...).
    QCoro::Task<FolderScan> scan(QString folder);

    // Queues a complete write of the folder's sidecar. The future answers the failure text (also
    // logged), or nothing once the file is written.
    QFuture<std::optional<QString>> write(const QString &folder, const QByteArray &bytes);

    // Finishes once every job queued before the call has finished.
    QFuture<void> idle();

private:
    // Folders whose damaged sidecar is still to be kept; touched only by the jobs.
    std::set<QString> damaged_;
    QThreadPool pool_;
};

} // namespace lumivare
