/*
 * Keeps a list of unsaved shots per camera key, with each handle at most once in a list. A shot is
 * added by its handle alone, gets its name and size later, and stays until it is forgotten;
 * lookups hand out copies, so changes go through the methods here.
 */
#include "host/camera/unsaved_shots.h"

#include <algorithm>

namespace lumivare::host {

QString UnsavedShots::cameraKey(const QString &maker, const QString &model, const QString &serialNumber)
{
    return maker + QLatin1Char('\n') + model.trimmed() + QLatin1Char('\n') + serialNumber.trimmed();
}

void UnsavedShots::remember(const QString &camera, quint32 handle)
{
    QList<Shot> &shots = cameras_[camera];
    // Announcing a handle again keeps the existing entry, with its name, size and count of failed
    // saves.
    const bool known =
        std::any_of(shots.cbegin(), shots.cend(), [handle](const Shot &shot) { return shot.handle == handle; });
    if (!known)
        shots.append(Shot{handle, QString(), -1, 0});
}

void UnsavedShots::describe(const QString &camera, quint32 handle, const QString &name, qint64 size)
{
    for (Shot &shot : cameras_[camera]) {
        if (shot.handle == handle) {
            shot.name = name;
            shot.size = size;
        }
    }
}

int UnsavedShots::saveFailed(const QString &camera, quint32 handle)
{
    // The first failure answers 1; a handle that is not in the list answers 0.
    for (Shot &shot : cameras_[camera])
        if (shot.handle == handle)
            return ++shot.failedSaves;
    return 0;
}

void UnsavedShots::forget(const QString &camera, quint32 handle)
{
    const auto found = cameras_.find(camera);
    if (found == cameras_.end())
        return;
    found->removeIf([handle](const Shot &shot) { return shot.handle == handle; });
    // A camera without shots keeps no entry in the hash.
    if (found->isEmpty())
        cameras_.erase(found);
}

void UnsavedShots::moveCamera(const QString &from, const QString &to)
{
    if (from == to)
        return;
    // Taken out before the reference below is made, because removing from the hash can invalidate
    // references into it.
    const QList<Shot> moving = cameras_.take(from);
    QList<Shot> &target = cameras_[to];
    for (const Shot &shot : moving) {
        // For a handle in both lists the target's entry stays and the moved one is dropped.
        const bool known =
            std::any_of(target.cbegin(), target.cend(), [&](const Shot &other) { return other.handle == shot.handle; });
        if (!known)
            target.append(shot);
    }
    // The lookup with [] above has created an entry even when nothing moved.
    if (target.isEmpty())
        cameras_.remove(to);
}

QList<UnsavedShots::Shot> UnsavedShots::of(const QString &camera) const
{
    return cameras_.value(camera);
}

std::optional<UnsavedShots::Shot> UnsavedShots::find(const QString &camera, quint32 handle) const
{
    for (const Shot &shot : cameras_.value(camera))
        if (shot.handle == handle)
            return shot;
    return std::nullopt;
}

} // namespace lumivare::host
