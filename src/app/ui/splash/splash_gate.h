#pragma once

#include "base/clock.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QStackedLayout;

namespace lumivare {
class DesktopAnimation;
}

namespace lumivare::ui {

class ClockAnimation;
class Splash;

// Builds the first screen after the splash, as a child of the given parent.
using NextScreen = std::function<QWidget *(QWidget *parent)>;

// The splash in front of the start: shows the animated logo until both the start and the
// 1500 ms animation have ended (the animation is skipped when the desktop asks for none), then
// cross-fades in 450 ms to the screen that next builds; next is called exactly once. A failed
// start leaves the splash showing its error, with no way on. A language change re-translates the
// splash in place; nothing restarts.
class SplashGate : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kLogoDuration{1500};
    static constexpr Milliseconds kFadeDuration{450};

    // start: the pending outcome of the start, already running. desktop may be null (animate).
    SplashGate(QFuture<void> start, NextScreen next, Clock &clock, DesktopAnimation *desktop = nullptr,
               QWidget *parent = nullptr);

    bool isReady() const { return ready_; }
    const std::optional<QString> &error() const { return error_; }
    // The logo animation's value, 0..1.
    qreal logoProgress() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startEnded();
    void settle();
    void showApp();
    void fadeTo(qreal progress);
    void fadeEnded();

    QFuture<void> start_;
    NextScreen next_;
    Clock &clock_;
    QPointer<DesktopAnimation> desktop_;
    QStackedLayout *stack_;
    QPointer<Splash> splash_;
    QWidget *app_ = nullptr;
    ClockAnimation *logo_;
    ClockAnimation *fade_ = nullptr;
    QGraphicsOpacityEffect *splashOpacity_ = nullptr;
    QGraphicsOpacityEffect *appOpacity_ = nullptr;
    bool shown_ = false;
    bool startDone_ = false;
    std::optional<QString> startError_;
    bool ready_ = false;
    std::optional<QString> error_;
};

} // namespace lumivare::ui
