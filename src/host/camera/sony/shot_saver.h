#pragma once

#include "host/camera/completions.h"
#include "host/camera/incoming_shot.h"
#include "host/camera/save_shot.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// Saves the shots a tether downloaded, off the main thread, never replacing a file, each on the
// disk before it counts as saved.
//
// A camera that hands a shot over moves on to the next one, so a shot whose save failed is
// never dropped: its bytes are kept in memory (one shot at most) until retry, which tries the destination
// again and then the rescue folder of the application-support folder. A file saved there gets
// no saved-photo call, only a log line that names it. When the owner lets go (release), a kept
// shot is written out at once, and a save still under way goes on to the rescue folder by itself
// if it fails, so nothing waits on the owner.
class ShotSaver : public std::enable_shared_from_this<ShotSaver> {
public:
    struct Callbacks {
        std::function<QString()> destination; // asked at each save
        LogFunction log;
        std::function<void(const QString &path)> onSaved;
    };

    static std::shared_ptr<ShotSaver> create(Callbacks callbacks);

    // Finishes a shot that came off the camera into the destination (an IncomingShot made with
    // keepOnFailure). On failure logs "✗ Saving ..." and keeps its bytes. done runs on the main
    // thread afterwards (not when the owner let go).
    void received(const std::shared_ptr<IncomingShot> &shot, QString name, std::function<void()> done);
    // Tries a kept shot again: the destination, then the rescue folder. When both fail the bytes
    // stay kept for the next retry.
    void retry(std::function<void()> done);
    // The owner is going: a kept shot is written out now; later results only reach the log.
    void release();

    bool keeping() const { return kept_.has_value(); }
    bool writing() const { return writing_; }

    // Where shots go that could not be saved into the destination:
    // <application support>/Rescued shots.
    static QString rescueFolder();

private:
    struct Kept {
        QByteArray bytes;
        QString name;
        bool rescueFailed = false; // told once; later failed retries stay silent
    };

    explicit ShotSaver(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

    void finished(IncomingShot::Result result, const QString &name, std::function<void()> done);
    void retried(const SavedShot &shot, std::function<void()> done);
    void rescued(const SavedShot &shot, const QString &destinationError, std::function<void()> done);
    void announce(const QString &path);
    void log(const QString &line) const;

    Callbacks callbacks_;
    std::optional<Kept> kept_;
    bool writing_ = false;
    bool released_ = false;
};

} // namespace lumivare::host
