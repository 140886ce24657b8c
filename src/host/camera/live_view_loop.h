#pragma once

#include "host/camera/completions.h"
#include "host/camera/live_view_source.h"
#include "host/camera/main_queue.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// Turns a maker's live view source into a steady stream of JPEG pictures: prepares the camera
// once, then asks for one picture at a time, at most twelve a second and at least 5 ms after the
// previous answer. Requests are held back while the tether is busy (paused) or shoots
// (suspendAround), and the loop stops by itself after five failed answers in a row or 8 s
// without a picture.
//
// Every start, stop and cancel advances the generation; each pending step carries the generation
// it was issued under and does nothing once it changed, so a stop followed by a quick start never
// has two chains requesting pictures. Main thread only; every timer goes through the clock.
class LiveViewLoop {
public:
    using Action = std::function<void(std::function<void()> done)>;

    static constexpr Seconds kInterval{1.0 / 12.0};    // from request to request
    static constexpr Milliseconds kMinimumGap{5};      // from an answer to the next request
    static constexpr Milliseconds kPausedRecheck{100}; // between checks while held back
    static constexpr Milliseconds kSilenceLimit{8000};
    static constexpr qint64 kFailureLimit = 5;

    LiveViewLoop(std::shared_ptr<LiveViewSource> source, LogFunction log, Clock &clock = Clock::system());
    ~LiveViewLoop();

    LiveViewLoop(const LiveViewLoop &) = delete;
    LiveViewLoop &operator=(const LiveViewLoop &) = delete;

    // Starts live view; the completion gets none once it runs (or already ran), else the reason.
    void start(ErrorCompletion completion);
    // Stops live view and takes the camera out of it.
    void stop();
    // The camera is gone: stops for good, without any camera traffic.
    void cancel();
    // Ends the camera's live view, runs the action and resumes live view when the action calls
    // done. Without live view running (or during another suspension) the action just runs.
    void suspendAround(Action action);

    // Whether the camera can do live view; none while the tether does not know yet.
    std::optional<bool> supported() const { return supported_; }
    void setSupported(std::optional<bool> supported);

    // Asked before every picture request; true holds requests back.
    void setPaused(std::function<bool()> paused) { paused_ = std::move(paused); }
    void setOnFrame(std::function<void(const QByteArray &)> callback) { onFrame_ = std::move(callback); }
    // Told the reason when the loop stops by itself (never for a stop that was asked for).
    void setOnStopped(std::function<void(const QString &)> callback) { onStopped_ = std::move(callback); }
    void setOnSupportChanged(std::function<void()> callback) { onSupportChanged_ = std::move(callback); }

    bool active() const { return active_; }
    bool starting() const { return starting_; }
    bool suspended() const { return suspended_; }
    bool cancelled() const { return cancelled_; }
    qint64 generation() const { return generation_; }
    qint64 failures() const { return failures_; }

private:
    void begun(qint64 generation, ErrorText error, const ErrorCompletion &completion);
    void poll(qint64 generation);
    void answered(qint64 generation, const QDateTime &requested, LiveViewFrame frame);
    void schedule(qint64 generation, Seconds delay);
    void resume(qint64 generation);
    void stopWithReason(const QString &reason);
    void log(const QString &line) const;

    std::shared_ptr<LiveViewSource> source_;
    LogFunction log_;
    Clock &clock_;
    std::function<bool()> paused_;
    std::function<void(const QByteArray &)> onFrame_;
    std::function<void(const QString &)> onStopped_;
    std::function<void()> onSupportChanged_;
    std::optional<bool> supported_;
    bool active_ = false;
    bool starting_ = false;
    qint64 generation_ = 0;
    qint64 failures_ = 0;
    QDateTime lastProgress_;
    bool wasPaused_ = false;
    bool cancelled_ = false;
    bool suspended_ = false;
    MainQueue queue_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
