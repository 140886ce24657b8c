/*
 * Runs live view from a capture card across two threads. The device layer's handlers hold a
 * Session, which thins out and encodes frames on the capture thread and posts results to the main
 * thread. There each block carries the generation number of its start, and frames or endings of a
 * replaced or stopped capture are ignored by comparing it with the current session.
 */
#include "host/camera/bridge/v4l2_capture.h"

#include "host/camera/hdmi/hdmi_frame_encoder.h"
#include "host/camera/hdmi/hdmi_geometry.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

namespace lumivare::host {

// Hands blocks from the capture thread to the main thread for as long as the capture lives;
// afterwards they are dropped.
class V4l2Capture::MainThread {
public:
    MainThread() : receiver_(std::make_unique<QObject>()) {}

    void post(std::function<void()> block)
    {
        // The lock keeps close from taking the receiver away between the test and the queuing.
        std::lock_guard lock(mutex_);
        if (receiver_)
            QMetaObject::invokeMethod(receiver_.get(), std::move(block), Qt::QueuedConnection);
    }

    // On the main thread: what was posted and has not run yet goes with the receiver.
    void close()
    {
        // The receiver is moved out under the lock but destroyed after it is released, so the
        // blocks it drops are not destroyed while the mutex is held.
        std::unique_ptr<QObject> receiver;
        {
            std::lock_guard lock(mutex_);
            receiver = std::move(receiver_);
        }
    }

private:
    std::mutex mutex_;
    std::unique_ptr<QObject> receiver_;
};

struct V4l2Capture::Session : std::enable_shared_from_this<Session> {
    Session(quint64 g, double a, std::shared_ptr<MainThread> m, V4l2Capture *c)
        : generation(g), aspect(a), mainThread(std::move(m)), capture(c)
    {
    }

    // The frame intake, on the capture thread.
    void take(const CaptureFrame &frame)
    {
        // At most one encoded picture waits at a time, so a slow main thread causes dropped frames
        // and not a growing queue.
        if (inFlight.load())
            return;
        if (lastFrame) {
            // A timestamp that goes back (the card's clock started again) is no reason to drop.
            const std::chrono::microseconds since = frame.timestamp - *lastFrame;
            // Multiplying avoids rounding 1/30 s: a frame 16,667 µs after the last gives 500,010
            // µs, under a second, and is dropped; one after 40,000 µs gives 1,200,000 µs and is
            // kept.
            if (since >= std::chrono::microseconds(0) && since * 30 < std::chrono::seconds(1))
                return;
        }
        lastFrame = frame.timestamp;
        std::optional<QByteArray> jpeg = encoder.encode(frame, aspect);
        if (!jpeg)
            return;
        // Set before posting, because the main thread may run the block at once; setting it
        // afterwards could overwrite the reset and block all further frames.
        inFlight.store(true);
        mainThread->post([self = shared_from_this(), jpeg = std::move(*jpeg)] {
            self->inFlight.store(false);
            self->capture->deliver(self->generation, jpeg);
        });
    }

    const quint64 generation;
    const double aspect;
    const std::shared_ptr<MainThread> mainThread;
    V4l2Capture *const capture; // used on the main thread only, where a posted block finds it alive
    std::atomic<bool> inFlight{false};
    std::optional<std::chrono::microseconds> lastFrame; // the capture thread's own
    HdmiFrameEncoder encoder;                           // the capture thread's own
};

V4l2Capture::V4l2Capture(std::shared_ptr<CaptureDevices> devices)
    : devices_(std::move(devices)), mainThread_(std::make_shared<MainThread>())
{
}

V4l2Capture::~V4l2Capture()
{
    // The stream is released first, then close discards blocks still queued, since they hold a
    // plain pointer to this object.
    stop();
    mainThread_->close();
}

QList<VideoInput> V4l2Capture::inputs()
{
    QList<VideoInput> inputs;
    for (const CaptureCard &card : devices_->cards())
        inputs.append({card.id, card.name});
    return inputs;
}

void V4l2Capture::start(const QString &id, double aspect, ErrorCompletion completion)
{
    stop();
    // A new number for each start makes blocks still queued from an earlier capture recognisable.
    const quint64 generation = ++generation_;
    auto session = std::make_shared<Session>(generation, hdmiAspect(aspect), mainThread_, this);
    // Stored by generation before the device is opened, so a late report for a replaced start
    // still finds its own completion.
    completions_[generation] = std::move(completion);
    session_ = session;

    CaptureHandlers handlers;
    handlers.opened = [session](CaptureFailure failure, const QString &detail) {
        session->mainThread->post([capture = session->capture, generation = session->generation, failure, detail] {
            capture->opened(generation, failure, detail);
        });
    };
    handlers.frame = [session](const CaptureFrame &frame) { session->take(frame); };
    handlers.ended = [session](CaptureEnd end, const QString &detail) {
        session->mainThread->post([capture = session->capture, generation = session->generation, end, detail] {
            capture->ended(generation, end, detail);
        });
    };
    stream_ = devices_->open(id, std::move(handlers));
}

void V4l2Capture::stop()
{
    // The handlers own a share of the session, so dropping session_ here does not pull it from
    // under them.
    stream_.reset();
    session_.reset();
}

void V4l2Capture::opened(quint64 generation, CaptureFailure failure, const QString &detail)
{
    const auto it = completions_.find(generation);
    if (it == completions_.end())
        return;
    // Taken out of the map before it is called, because the completion may call start again and
    // change the map; a second report for this generation then finds nothing.
    const ErrorCompletion completion = std::move(it->second);
    completions_.erase(it);
    // A late failure of an older start must not stop the capture that replaced it.
    if (failure != CaptureFailure::none && session_ && session_->generation == generation)
        stop(); // nothing is kept of a start that failed
    if (completion)
        completion(failure == CaptureFailure::none ? ErrorText() : ErrorText(openFailureText(failure, detail)));
}

void V4l2Capture::deliver(quint64 generation, const QByteArray &jpeg)
{
    if (session_ && session_->generation == generation && onFrame_)
        onFrame_(jpeg);
}

void V4l2Capture::ended(quint64 generation, CaptureEnd end, const QString &detail)
{
    if (!session_ || session_->generation != generation)
        return;
    // Stopping first clears session_, so a repeated ending is ignored and the callback may start a
    // new capture that is left running.
    stop();
    if (onStopped_)
        onStopped_(endText(end, detail));
}

QString V4l2Capture::openFailureText(CaptureFailure failure, const QString &detail)
{
    switch (failure) {
    case CaptureFailure::none:
        return QString();
    case CaptureFailure::notConnected:
        return QStringLiteral("The capture card is not connected");
    case CaptureFailure::inUse:
        return QStringLiteral("The capture card is in use by another app");
    case CaptureFailure::noPermission:
        return QStringLiteral("Lumivare may not open the capture card. Add your user to the video group.");
    case CaptureFailure::noFormat:
        return QStringLiteral("Cannot read pictures from the capture card");
    case CaptureFailure::other:
        break;
    }
    // Only this case shows the device layer's detail; the others have fixed texts.
    return QStringLiteral("Cannot open the capture card: ") + detail;
}

QString V4l2Capture::endText(CaptureEnd end, const QString &detail)
{
    if (end == CaptureEnd::unplugged)
        return QStringLiteral("The capture card was unplugged");
    return QStringLiteral("Capture error: ") + (detail.isEmpty() ? QStringLiteral("unknown") : detail);
}

} // namespace lumivare::host
