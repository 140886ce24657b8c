/*
 * Runs live view as a chain of callbacks: start leads to begun, then poll asks for a frame,
 * answered handles it and schedules the next poll. A callback first checks a weak copy of alive_,
 * because the loop may have been destroyed while it waited, and then its generation, because the
 * loop may have been stopped or restarted. Pausing and suspending keep the chain going with
 * rechecks instead of frame requests.
 */
#include "host/camera/live_view_loop.h"

namespace lumivare::host {

LiveViewLoop::LiveViewLoop(std::shared_ptr<LiveViewSource> source, LogFunction log, Clock &clock)
    : source_(std::move(source)), log_(std::move(log)), clock_(clock), lastProgress_(clock.now()), queue_(clock)
{
}

LiveViewLoop::~LiveViewLoop() = default;

void LiveViewLoop::log(const QString &line) const
{
    if (log_)
        log_(line);
}

void LiveViewLoop::setSupported(std::optional<bool> supported)
{
    const bool changed = supported != supported_;
    supported_ = supported;
    if (changed && onSupportChanged_)
        onSupportChanged_();
}

void LiveViewLoop::start(ErrorCompletion completion)
{
    const char *refusal = nullptr;
    // The order decides which reason is given. A loop that is already active passes all of these
    // and completes without an error, with no second begin.
    if (!supported_)
        refusal = "The camera is not ready yet";
    else if (!*supported_)
        refusal = "Live view is not supported by this camera";
    else if (cancelled_)
        refusal = "The camera disconnected";
    else if (starting_ && !active_)
        refusal = "Live view is already starting";
    if (refusal || active_) {
        if (completion)
            completion(refusal ? ErrorText(QString::fromUtf8(refusal)) : ErrorText());
        return;
    }

    starting_ = true;
    // Callbacks issued under an earlier number are stale from here on.
    const qint64 generation = ++generation_;
    std::weak_ptr<char> alive = alive_;
    source_->begin([this, alive, generation, completion = std::move(completion)](ErrorText error) {
        if (!alive.expired())
            begun(generation, std::move(error), completion);
    });
}

void LiveViewLoop::begun(qint64 generation, ErrorText error, const ErrorCompletion &completion)
{
    if (generation_ != generation) {
        // Stopped or cancelled while the camera was being prepared: nobody wants this live view.
        if (!error && supported_ == true && !cancelled_)
            source_->end([] {});
        if (completion)
            completion(QStringLiteral("Live view was stopped"));
        return;
    }
    starting_ = false;
    if (error) {
        log(QStringLiteral("Live view: ") + *error);
        if (completion)
            completion(std::move(error));
        return;
    }
    active_ = true;
    failures_ = 0;
    lastProgress_ = clock_.now();
    log(QStringLiteral("Live view started"));
    // The completion may destroy the loop, so the weak copy is taken first. If it only stops the
    // loop, poll sees the changed generation and returns.
    std::weak_ptr<char> alive = alive_;
    if (completion)
        completion(std::nullopt);
    if (!alive.expired())
        poll(generation);
}

void LiveViewLoop::poll(qint64 generation)
{
    if (!active_ || generation_ != generation)
        return;
    if ((paused_ && paused_()) || suspended_) {
        wasPaused_ = true;
        // The recheck keeps the chain alive, so polling continues by itself once the hold ends.
        schedule(generation, kPausedRecheck);
        return;
    }
    if (wasPaused_) {
        // Time spent held back does not count as silence.
        wasPaused_ = false;
        lastProgress_ = clock_.now();
    }
    const QDateTime requested = clock_.now();
    std::weak_ptr<char> alive = alive_;
    source_->frame([this, alive, generation, requested](LiveViewFrame frame) {
        if (!alive.expired())
            answered(generation, requested, std::move(frame));
    });
}

void LiveViewLoop::answered(qint64 generation, const QDateTime &requested, LiveViewFrame frame)
{
    if (!active_ || generation_ != generation)
        return;
    std::weak_ptr<char> alive = alive_;
    switch (frame.kind) {
    case LiveViewFrame::Kind::jpeg:
        // Only a picture clears the count here. A notReady answer leaves it alone, so failed,
        // notReady, failed counts as two in a row.
        failures_ = 0;
        lastProgress_ = clock_.now();
        if (onFrame_)
            onFrame_(frame.bytes);
        if (alive.expired())
            return;
        break;
    case LiveViewFrame::Kind::failed:
        ++failures_;
        log(QStringLiteral("Live view: ") + frame.text);
        if (failures_ >= kFailureLimit) {
            stopWithReason(frame.text);
            return;
        }
        break;
    case LiveViewFrame::Kind::notReady:
        break;
    }

    const QDateTime now = clock_.now();
    // Silence is measured when an answer arrives, and failed and notReady answers do not extend
    // the limit.
    if (Milliseconds(lastProgress_.msecsTo(now)) > kSilenceLimit) {
        stopWithReason(QStringLiteral("the camera sent no live view picture for 8 s"));
        return;
    }
    // The time the answer took is deducted from the interval. With about 83 ms between requests,
    // an answer after 30 ms leaves about 53 ms to wait; one after 90 ms gives a negative delay,
    // which schedule raises to the minimum gap.
    schedule(generation, kInterval - Milliseconds(requested.msecsTo(now)));
}

void LiveViewLoop::schedule(qint64 generation, Seconds delay)
{
    std::weak_ptr<char> alive = alive_;
    queue_.after(std::max(delay, Seconds(kMinimumGap)), [this, alive, generation] {
        if (!alive.expired())
            poll(generation);
    });
}

void LiveViewLoop::stopWithReason(const QString &reason)
{
    const QString text = reason; // the reason may live in state that stop changes
    std::weak_ptr<char> alive = alive_;
    stop();
    // Called after stop, so the callback finds the loop inactive and may start it again.
    if (!alive.expired() && onStopped_)
        onStopped_(text);
}

void LiveViewLoop::stop()
{
    // Nothing is running or being prepared, so the camera gets no needless end request.
    if (!active_ && !starting_)
        return;
    const bool wasActive = active_;
    active_ = false;
    starting_ = false;
    suspended_ = false;
    ++generation_;
    // While the camera is still being prepared there is no end request here; begun deals with that
    // when the preparation completes.
    if (wasActive) {
        std::weak_ptr<char> alive = alive_;
        source_->end([this, alive] {
            if (!alive.expired())
                log(QStringLiteral("Live view stopped"));
        });
    }
}

void LiveViewLoop::cancel()
{
    // Nothing resets this flag, so every later start is refused.
    cancelled_ = true;
    active_ = false;
    starting_ = false;
    suspended_ = false;
    ++generation_;
}

void LiveViewLoop::suspendAround(Action action)
{
    if (!active_ || suspended_) {
        if (action)
            action([] {});
        return;
    }
    // Set before the camera is asked to end, so that poll requests no picture from now until
    // resume succeeds.
    suspended_ = true;
    const qint64 generation = generation_;
    std::weak_ptr<char> alive = alive_;
    source_->end([this, alive, generation, action = std::move(action)] {
        if (alive.expired())
            return;
        // Shared by all copies of done, so calling it more than once resumes only once.
        auto called = std::make_shared<bool>(false);
        std::function<void()> done = [this, alive, generation, called] {
            if (*called || alive.expired())
                return;
            *called = true;
            resume(generation);
        };
        if (action)
            action(std::move(done));
    });
}

void LiveViewLoop::resume(qint64 generation)
{
    // A stop during the action changed the generation, so live view stays off.
    if (!active_ || generation_ != generation || cancelled_)
        return;
    std::weak_ptr<char> alive = alive_;
    source_->begin([this, alive, generation](ErrorText error) {
        if (alive.expired())
            return;
        if (active_ && generation_ == generation) {
            // Cleared only once the camera is ready again; the next recheck then requests a
            // picture.
            suspended_ = false;
            if (error)
                stopWithReason(*error);
            else
                log(QStringLiteral("Live view resumed"));
            return;
        }
        if (!error && !cancelled_)
            source_->end([] {});
    });
}

} // namespace lumivare::host
