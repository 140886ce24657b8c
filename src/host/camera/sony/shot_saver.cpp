/*
 * Carries a downloaded shot through up to three saves: the first by the shot itself in received,
 * then from kept bytes to the destination and to the rescue folder in retry. Each step hands its
 * result to the next private method, and writing_ stays set until the chain ends. The callbacks
 * hold a shared pointer to the saver, so a save under way finishes even after the owner has
 * dropped it.
 */
#include "host/camera/sony/shot_saver.h"

#include "base/paths.h"

#include <QFileInfo>

namespace lumivare::host {

std::shared_ptr<ShotSaver> ShotSaver::create(Callbacks callbacks)
{
    return std::shared_ptr<ShotSaver>(new ShotSaver(std::move(callbacks)));
}

QString ShotSaver::rescueFolder()
{
    return paths::appSupport() + QStringLiteral("/Rescued shots");
}

void ShotSaver::log(const QString &line) const
{
    if (callbacks_.log)
        callbacks_.log(line);
}

void ShotSaver::announce(const QString &path)
{
    log(QStringLiteral("✓ Saved ") + QFileInfo(path).fileName());
    if (callbacks_.onSaved)
        callbacks_.onSaved(path);
}

void ShotSaver::received(const std::shared_ptr<IncomingShot> &shot, QString name, std::function<void()> done)
{
    writing_ = true;
    shot->finish([self = shared_from_this(), name = std::move(name), done = std::move(done)](
                     IncomingShot::Result result) mutable { self->finished(std::move(result), name, done); });
}

void ShotSaver::finished(IncomingShot::Result result, const QString &name, std::function<void()> done)
{
    // Cleared before the retry below, which would otherwise return without doing anything.
    writing_ = false;
    if (result.outcome != IncomingShot::Result::Outcome::failed) {
        announce(result.path);
    } else if (result.kept.isEmpty()) {
        log(QStringLiteral("✗ Saving ") + name + QStringLiteral(": ") + result.error +
            QStringLiteral("; nothing of it could be kept"));
    } else {
        log(QStringLiteral("✗ Saving ") + name + QStringLiteral(": ") + result.error);
        // The bytes are kept under the camera's name, and the fresh Kept has rescueFailed unset,
        // so a new shot's failure is logged again.
        kept_ = Kept{std::move(result.kept), name};
        if (released_) {
            // Nobody will ask again: straight on to the destination once more, then the rescue folder.
            retry(nullptr);
            return;
        }
    }
    if (!released_ && done)
        done();
}

void ShotSaver::retry(std::function<void()> done)
{
    // With nothing kept or a save still running there is nothing to start, but done is still
    // called so that the caller can go on.
    if (!kept_ || writing_) {
        if (done)
            done();
        return;
    }
    writing_ = true;
    const QString folder = callbacks_.destination ? callbacks_.destination() : QString();
    // kept_ holds on to the bytes during the write, because a failure here needs them again for
    // the rescue folder.
    saveShotInBackground(
        kept_->bytes, kept_->name, folder,
        [self = shared_from_this(), done = std::move(done)](const SavedShot &shot) { self->retried(shot, done); });
}

void ShotSaver::retried(const SavedShot &shot, std::function<void()> done)
{
    if (shot.ok()) {
        writing_ = false;
        kept_.reset();
        announce(shot.path);
        if (!released_ && done)
            done();
        return;
    }
    // writing_ stays true across this second save, so a retry or release in between cannot start
    // another one.
    saveShotInBackground(kept_->bytes, kept_->name, rescueFolder(),
                         [self = shared_from_this(), error = shot.error,
                          done = std::move(done)](const SavedShot &rescue) { self->rescued(rescue, error, done); });
}

void ShotSaver::rescued(const SavedShot &shot, const QString &destinationError, std::function<void()> done)
{
    writing_ = false;
    const QString failed = QStringLiteral("✗ Saving ") + kept_->name + QStringLiteral(": ") + destinationError;
    if (shot.ok()) {
        kept_.reset();
        log(failed + QStringLiteral("; kept in ") + shot.path);
    } else if (released_) {
        log(failed + QStringLiteral("; the rescue folder failed too: ") + shot.error);
        // After release no further retry will come, so the bytes are let go here.
        kept_.reset();
    } else if (!kept_->rescueFailed) {
        kept_->rescueFailed = true;
        log(failed + QStringLiteral("; the rescue folder failed too: ") + shot.error +
            QStringLiteral("; trying again every second"));
    }
    if (!released_ && done)
        done();
}

void ShotSaver::release()
{
    released_ = true;
    // A save already running is left alone: its result handler sees released_ and carries on from
    // there.
    if (kept_ && !writing_)
        retry(nullptr);
}

} // namespace lumivare::host
