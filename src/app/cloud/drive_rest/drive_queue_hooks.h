#pragma once
// What the REST client needs of the upload queue that owns the destinations' state: the folder
// cache ("drive.folderId"), the active folder, the repair of targets whose folders the backend
// moved (which rewrites queued entries), and the report of a session folder made anew. Without
// hooks the client keeps its folder cache in memory, knows no active folder and repairs nothing.

#include "cloud/drive_target.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lumivare {

struct DriveQueueHooks {
    // The cached folder id under the key (the name at the top, else parent id "/" name).
    std::function<std::optional<QString>(const QString &key)> cachedFolder;
    // Stores the id under the key and writes the cache.
    std::function<void(const QString &key, const QString &id)> cacheFolder;
    std::function<std::optional<DriveFolder>()> activeFolder;
    // Called with none when the active folder is gone from Drive.
    std::function<void(std::optional<DriveFolder>)> setActiveFolder;
    // The target after the backend moved its folders (the same when nothing moved); may throw
    // DriveTargetGone.
    std::function<QCoro::Task<DriveTarget>(DriveTarget target, bool missing)> relocated;
    // A session folder was made anew under the root.
    std::function<void(const QString &name, const QString &folderId)> linker;
};

} // namespace lumivare
