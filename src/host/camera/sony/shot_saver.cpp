#include "host/camera/sony/shot_saver.h"

#include "base/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

namespace lumivare::host {

namespace {

// saveShot on the thread pool (a large file must not hold up the main thread); done runs on the
// main thread. Without an application object there is no main loop to come back to, so the
// save runs in place.
void writeInBackground(const QByteArray &bytes, const QString &name, const QString &folder,
                       std::function<void(SavedShot)> done)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        done(saveShot(bytes, name, folder));
        return;
    }
    QThreadPool::globalInstance()->start([application, bytes, name, folder, done = std::move(done)]() mutable {
        const SavedShot shot = saveShot(bytes, name, folder);
        QMetaObject::invokeMethod(
            application, [done = std::move(done), shot] { done(shot); }, Qt::QueuedConnection);
    });
}

} // namespace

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

void ShotSaver::announce(const SavedShot &shot)
{
    log(QStringLiteral("✓ Saved ") + QFileInfo(shot.path).fileName());
    if (callbacks_.onSaved)
        callbacks_.onSaved(shot.path);
}

void ShotSaver::save(QByteArray bytes, QString name, std::function<void()> done)
{
    writing_ = true;
    const QString folder = callbacks_.destination ? callbacks_.destination() : QString();
    writeInBackground(bytes, name, folder,
                      [self = shared_from_this(), bytes, name, done = std::move(done)](const SavedShot &shot) {
                          self->saved(shot, bytes, name, done);
                      });
}

void ShotSaver::saved(const SavedShot &shot, QByteArray bytes, const QString &name, std::function<void()> done)
{
    writing_ = false;
    if (shot.ok()) {
        announce(shot);
    } else {
        log(QStringLiteral("✗ Saving ") + name + QStringLiteral(": ") + shot.error);
        kept_ = Kept{std::move(bytes), name};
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
    if (!kept_ || writing_) {
        if (done)
            done();
        return;
    }
    writing_ = true;
    const QString folder = callbacks_.destination ? callbacks_.destination() : QString();
    writeInBackground(kept_->bytes, kept_->name, folder,
                      [self = shared_from_this(), done = std::move(done)](const SavedShot &shot) {
                          self->retried(shot, done);
                      });
}

void ShotSaver::retried(const SavedShot &shot, std::function<void()> done)
{
    if (shot.ok()) {
        writing_ = false;
        kept_.reset();
        announce(shot);
        if (!released_ && done)
            done();
        return;
    }
    writeInBackground(kept_->bytes, kept_->name, rescueFolder(),
                      [self = shared_from_this(), error = shot.error, done = std::move(done)](const SavedShot &rescue) {
                          self->rescued(rescue, error, done);
                      });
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
    if (kept_ && !writing_)
        retry(nullptr);
}

} // namespace lumivare::host
