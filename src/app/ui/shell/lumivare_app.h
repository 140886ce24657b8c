#pragma once

#include "base/clock.h"

#include <QFuture>
#include <QWidget>

#include <memory>

namespace lumivare {
class AppController;
class DesktopAnimation;
class TapTracker;
} // namespace lumivare

namespace lumivare::ui {

class SplashGate;

// The application's root view: the splash in front of the start, then the window's route stack with
// the start gate at its root (pages such as the kiosk are pushed over it). It gives
// every screen the studio theme of the controller's appearance (light or dark) and the
// language's locale, and follows both: a change restyles and re-translates the screens in place,
// the splash and the start go on untouched. Every tap anywhere in the program passes its tap
// tracker. It owns neither the controller nor the start; both outlive it.
class LumivareApp : public QWidget {
    Q_OBJECT
public:
    // start: the pending outcome of the start, already running. animation may be null (animate).
    LumivareApp(AppController &controller, QFuture<void> start, Clock &clock = Clock::system(),
                DesktopAnimation *animation = nullptr, QWidget *parent = nullptr);
    ~LumivareApp() override;

    SplashGate &splash() const { return *splash_; }

private:
    void rebuild();

    AppController &controller_;
    std::unique_ptr<TapTracker> taps_;
    SplashGate *splash_;
};

} // namespace lumivare::ui
