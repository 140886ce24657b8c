#pragma once

#include "base/clock.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class CameraService;
class TetherSettings;

// The one shutter button: a press counts down the tether settings' seconds, one a second, and
// then has the camera service release the camera. A press during the count cancels it; a press
// while a capture is in flight is ignored. Emits changed() on every change.
class Shutter : public QObject {
    Q_OBJECT
public:
    Shutter(CameraService &camera, TetherSettings &settings, Clock &clock, QObject *parent = nullptr);
    ~Shutter() override;

    // Seconds left of a running countdown.
    std::optional<int> countdown() const { return countdown_; }
    // A capture is in flight.
    bool busy() const { return busy_; }
    // The error text of the last capture; none after a successful one.
    std::optional<QString> error() const { return error_; }

    // One press; `now` skips the countdown.
    void shoot(bool now = false);
    void cancel();

signals:
    void changed();

private:
    void tick();
    void stopTimer();
    QCoro::Task<> fire();

    CameraService &camera_;
    TetherSettings &settings_;
    Clock &clock_;
    std::optional<int> countdown_;
    bool busy_ = false;
    std::optional<QString> error_;
    std::unique_ptr<Timer> timer_;
};

// The user text for a capture error of the camera.
QString shootErrorMessage(const QString &error);

} // namespace lumivare
