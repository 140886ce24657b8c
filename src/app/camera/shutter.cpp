/*
 * Runs the shutter button: an optional countdown, then one capture through CameraService. shoot()
 * starts a countdown, cancels a running one or fires at once; tick() counts down once a second and
 * ends in fire(). countdown_ and busy_ together tell whether the shutter is counting, capturing or
 * idle.
 */
#include "camera/shutter.h"

#include "base/errors.h"
#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "l10n/tr.h"

#include <QPointer>

#include <chrono>

namespace lumivare {

using namespace std::chrono_literals;

Shutter::Shutter(CameraService &camera, TetherSettings &settings, Clock &clock, QObject *parent)
    : QObject(parent), camera_(camera), settings_(settings), clock_(clock)
{
}

Shutter::~Shutter() = default;

void Shutter::shoot(bool now)
{
    // Tested ahead of everything else, so a second press cancels the countdown even when `now` is
    // true.
    if (countdown_) {
        cancel();
        return;
    }
    if (busy_)
        return;
    error_.reset();
    const int seconds = now ? 0 : settings_.countdown();
    if (seconds > 0) {
        countdown_ = seconds;
        emit changed();
        timer_ = clock_.periodic(1s, [this] { tick(); });
    } else {
        fire();
    }
}

void Shutter::cancel()
{
    stopTimer();
    countdown_.reset();
    emit changed();
}

void Shutter::tick()
{
    // From 3 the ticks leave 2, then 1, and the third tick fires.
    const int left = countdown_.value_or(1) - 1;
    if (left <= 0) {
        stopTimer();
        // Cleared before fire(), which emits changed() before its first wait; readers then see a
        // capture and no countdown.
        countdown_.reset();
        fire();
    } else {
        countdown_ = left;
    }
    emit changed();
}

void Shutter::stopTimer()
{
    // Only stopped: the timer may be the one whose callback is running. The next countdown
    // replaces it.
    if (timer_)
        timer_->stop();
}

QCoro::Task<> Shutter::fire()
{
    QPointer<Shutter> self(this);
    busy_ = true;
    emit changed();
    std::optional<QString> failure;
    try {
        failure = co_await camera_.capture();
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    // A successful capture gives none, which leaves no error.
    error_ = failure;
    busy_ = false;
    emit changed();
}

QString shootErrorMessage(const QString &error)
{
    // Errors are recognised by a part of their text and the first match wins; an unknown one is
    // shown whole inside the general message.
    if (error.contains(QLatin1String("could not focus")))
        return l10n::tr(
            QStringLiteral("The camera could not focus. Step back a little, or move the camera further away."));
    if (error.contains(QLatin1String("focus: InitiateCapture")))
        return l10n::tr(QStringLiteral(
            "The camera could not focus. Step back a little; if it keeps happening, turn the camera off and on again."));
    if (error.contains(QLatin1String("0x2019")))
        return l10n::tr(QStringLiteral("The camera is busy. Turn the camera off and on again."));
    return l10n::tr(QStringLiteral("Could not shoot: {error}"), {{QStringLiteral("error"), error}});
}

} // namespace lumivare
