#pragma once

#include "base/clock.h"

#include <QDateTime>
#include <QObject>

#include <memory>

namespace lumivare::ui {

// A value that runs from 0 to 1 over a fixed duration on the given clock, with a frame about
// every 16 ms; tests drive it with a ManualClock. Destroying it stops it.
class ClockAnimation : public QObject {
    Q_OBJECT
public:
    ClockAnimation(Clock &clock, Milliseconds duration, QObject *parent = nullptr);

    // Runs forward from 0; finished() follows when the duration has passed.
    void forward();
    // Sets the value to 1 and finishes at once.
    void jumpToEnd();

    qreal value() const { return value_; }
    bool isRunning() const { return running_; }
    bool isFinished() const { return finished_; }

signals:
    void valueChanged(qreal value);
    void finished();

private:
    void frame();
    void end();

    Clock &clock_;
    Milliseconds duration_;
    QDateTime startedAt_;
    qreal value_ = 0;
    bool running_ = false;
    bool finished_ = false;
    std::unique_ptr<Timer> frames_;
    std::unique_ptr<Timer> end_;
};

} // namespace lumivare::ui
