#pragma once

#include "host/camera/ptp_transport.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace lumivare::host {

// A photo coming off the camera with its GetObject. The pieces of the data phase go to a hidden
// part file in the destination folder as they arrive, written on the photo writer (save_shot.h),
// so neither the main thread nor the memory ever holds the whole photo. finish then makes it
// durable under the camera's name (never replacing a file: IMG.JPG, IMG-1.JPG, ...); only after
// that may the camera's copy go. Main thread only; a shot that is neither finished nor discarded
// is discarded with its object.
class IncomingShot {
public:
    struct Options {
        // The camera hands the photo over only once (a Sony's shot in memory): what cannot be
        // written is kept in memory for the caller instead of being dropped.
        bool keepOnFailure = false;
        // A file of the camera's name holding these very bytes is this photo, saved before:
        // nothing is written.
        bool sameFileIsSaved = false;
    };

    struct Result {
        enum class Outcome {
            saved,        // written to `path` and on the disk
            alreadyThere, // `path` already held these very bytes; nothing was written
            failed,       // nothing was written; `error` says why
        };
        Outcome outcome = Outcome::failed;
        QString path;
        QString error;
        QByteArray kept; // keepOnFailure: the photo's bytes when it failed
    };

    // name: the camera's file name, of which the last path segment is used; folder: where it goes
    // (created when missing).
    IncomingShot(QString name, QString folder, Options options);
    IncomingShot(QString name, QString folder);
    ~IncomingShot();

    IncomingShot(const IncomingShot &) = delete;
    IncomingShot &operator=(const IncomingShot &) = delete;

    // The sink to hand to PTPSession::receive; it may outlive the shot (pieces are then dropped).
    PtpDataSink sink();
    // The bytes the camera sent so far.
    qint64 received() const;

    // Ends the download: what is queued is written, then the file is made durable. done runs on
    // the main thread, also when the shot is gone by then.
    void finish(std::function<void(Result)> done);
    // The download failed or is not wanted: the part file goes.
    void discard();

private:
    struct State;
    std::shared_ptr<State> state_;
    bool ended_ = false;
};

} // namespace lumivare::host
