#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <utility>

class QThreadPool;

namespace lumivare::host {

// The outcome of saveShot: the absolute path of the written file, or the reason it was not written.
struct SavedShot {
    QString path;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Writes a photo from the camera into the folder (created when missing) under the last path
// component of the camera's name, never replacing a file: when the name is taken, "-1", "-2", ...
// goes before the extension (IMG.JPG, IMG-1.JPG, IMG-2.JPG). The file and its name are on the disk
// when this answers (so the caller may let the camera's copy go), and a file that appears
// meanwhile is never overwritten. A failed write leaves nothing behind.
SavedShot saveShot(const QByteArray &bytes, const QString &name, const QString &folder);

// The one thread that writes photos: one after the other in the order asked, so that two photos
// of one name never race for it and the disk is not asked for two large files at once.
QThreadPool &shotWriter();

// Runs the work on the photo writer and hands its result to done on the main thread (in place
// without an application object, which has no main loop to come back to).
template <typename Result>
void onShotWriter(std::function<Result()> work, std::function<void(Result)> done);

// saveShot on the photo writer; done runs on the main thread.
void saveShotInBackground(QByteArray bytes, QString name, QString folder, std::function<void(SavedShot)> done);

// Queues the work on the photo writer (in place without an application object).
void startOnShotWriter(std::function<void()> work);

template <typename Result>
void onShotWriter(std::function<Result()> work, std::function<void(Result)> done)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        done(work());
        return;
    }
    startOnShotWriter([application, work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        work = {};
        QMetaObject::invokeMethod(
            application, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
            Qt::QueuedConnection);
    });
}

} // namespace lumivare::host
