/*
 * Builds a set of callbacks over one uploader, all capturing the same weak pointer and testing it
 * before use, so the hooks may outlive the uploader. Once it is gone, lookups give none, setters
 * do nothing, and a relocation hands back the target it was given.
 */
#include "cloud/drive_rest/queue_hooks.h"

namespace lumivare {

namespace {

// A free coroutine, not a coroutine lambda: its parameters are copied into the coroutine's frame,
// so they stay valid after the hook's call has returned.
QCoro::Task<DriveTarget> relocatedBy(QPointer<DriveUploader> uploader, DriveTarget target, bool missing)
{
    if (!uploader)
        co_return target;
    QCoro::Task<DriveTarget> asking = uploader->relocated(target, missing);
    DriveTarget moved = co_await asking;
    co_return moved;
}

} // namespace

DriveQueueHooks queueHooks(DriveUploader &uploader)
{
    const QPointer<DriveUploader> queue(&uploader);
    DriveQueueHooks hooks;
    hooks.cachedFolder = [queue](const QString &key) -> std::optional<QString> {
        if (!queue || !queue->folderIds().contains(key))
            return std::nullopt;
        return queue->folderIds().value(key);
    };
    hooks.cacheFolder = [queue](const QString &key, const QString &id) {
        if (queue)
            queue->cacheFolderId(key, id);
    };
    hooks.activeFolder = [queue]() -> std::optional<DriveFolder> {
        return queue ? queue->activeFolder() : std::nullopt;
    };
    hooks.setActiveFolder = [queue](std::optional<DriveFolder> folder) {
        if (queue)
            queue->setActiveFolder(std::move(folder));
    };
    hooks.relocated = [queue](DriveTarget target, bool missing) {
        return relocatedBy(queue, std::move(target), missing);
    };
    hooks.linker = [queue](const QString &name, const QString &folderId) {
        if (queue && queue->linker())
            queue->linker()(name, folderId);
    };
    return hooks;
}

} // namespace lumivare
