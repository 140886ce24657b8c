#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QThreadPool;

namespace lumivare::host {

// Where a downloaded photo ended up.
struct StoredShot {
    enum class Outcome {
        saved,        // written to `path` and flushed to the disk
        alreadyThere, // `path` already holds these very bytes; nothing was written
        failed,       // nothing usable was written; `error` says why
    };
    Outcome outcome = Outcome::failed;
    QString path;
    QString error;
};

// Puts a photo from the camera into the folder. A file of the same name is compared by content:
// the same bytes mean the photo is already there; other bytes (a file number that repeats after a
// reset, a second card or body) are saved next to it under the next "-N" name. A saved photo is
// flushed to the disk before the answer, so the caller may then delete it on the camera.
StoredShot storeShot(const QByteArray &bytes, const QString &name, const QString &folder);

// storeShot off the main thread, one photo after the other in the order asked (so that two photos
// of one name never race for it); done runs on the main thread (at once without an application).
void storeShotInBackground(QByteArray bytes, QString name, QString folder, std::function<void(StoredShot)> done);

// The one worker that writes the photos.
QThreadPool &shotStorePool();

} // namespace lumivare::host
