/*
 * Drives a one-way progress value with two timers: a periodic one for the frames and a single shot
 * for the end. Both lead to end(), which lets only the first arrival through. An instance runs
 * once and can't be restarted.
 */
#include "ui/splash/clock_animation.h"

#include <algorithm>

namespace lumivare::ui {

namespace {
constexpr Milliseconds kFrameInterval{16};
}

ClockAnimation::ClockAnimation(Clock &clock, Milliseconds duration, QObject *parent)
    : QObject(parent), clock_(clock), duration_(duration)
{
}

void ClockAnimation::forward()
{
    if (running_ || finished_)
        return;
    if (duration_.count() <= 0) {
        end();
        return;
    }
    running_ = true;
    startedAt_ = clock_.now();
    value_ = 0;
    emit valueChanged(value_);
    frames_ = clock_.periodic(kFrameInterval, [this] { frame(); });
    end_ = clock_.singleShot(duration_, [this] { end(); });
}

void ClockAnimation::jumpToEnd()
{
    if (finished_)
        return;
    // Stopped, not destroyed: this may run inside one of their own callbacks.
    if (frames_)
        frames_->stop();
    if (end_)
        end_->stop();
    end();
}

void ClockAnimation::frame()
{
    const qreal elapsed = qreal(startedAt_.msecsTo(clock_.now()));
    // Progress comes from elapsed time, not from counting frames, so late frames don't slow it
    // down. With 1500 ms, 375 ms elapsed gives 0.25.
    const qreal value = std::clamp(elapsed / qreal(duration_.count()), 0.0, 1.0);
    if (value >= 1) {
        end();
        return;
    }
    value_ = value;
    emit valueChanged(value_);
}

void ClockAnimation::end()
{
    if (finished_)
        return;
    if (frames_)
        frames_->stop();
    // The state is final before the signals go out, so listeners already see isFinished().
    running_ = false;
    finished_ = true;
    value_ = 1;
    emit valueChanged(value_);
    emit finished();
}

} // namespace lumivare::ui
