// What the screens read of the kiosk: the running session's data and the current step's own,
// none of it where neither holds it, and the way into a step.

#include "kiosk/session/kiosk_controller.h"

#include "platform/usage.h"

#include <algorithm>
#include <utility>

namespace lumivare {

namespace {

// Time left until the moment, never negative: a moment 5 seconds ago gives 0, not -5000. An unset
// moment gives 0 as well, so a caller that must tell "over" from "not set" has to look at the
// optional itself.
Milliseconds until(const std::optional<QDateTime> &moment, const QDateTime &now)
{
    if (!moment)
        return Milliseconds(0);
    return Milliseconds(std::max<qint64>(0, now.msecsTo(*moment)));
}

} // namespace

void KioskController::go(KioskStepState state)
{
    // The new state goes in first, because the usage record below names the step through step().
    // Pointers into the old step state must not be used after this line.
    state_ = std::move(state);
    Usage::instance().state(QStringLiteral("kiosk"), kioskStepName(step()));
    // Entering a step counts as a touch.
    lastTouch_ = now();
    notify();
}

// The pointer leads into the current step's state, so fetch it anew after a step change or a
// co_await instead of keeping it.
const KioskLiveState *KioskController::liveState() const
{
    if (const auto *style = stepState<KioskStyleState>())
        return &style->live;
    if (const auto *shooting = stepState<KioskShootingState>())
        return &shooting->live;
    return nullptr;
}

// Reuses the const lookup. The cast is sound because this overload runs on a non-const controller,
// whose state is not const either.
KioskLiveState *KioskController::liveState()
{
    return const_cast<KioskLiveState *>(std::as_const(*this).liveState());
}

std::optional<OnlineOrder> KioskController::onlineOrder() const
{
    if (!session_)
        return std::nullopt;
    return session_->booking.order;
}

std::optional<OnlineOrderPreview> KioskController::orderPreview() const
{
    const auto *order = stepState<KioskOrderState>();
    // Once a session exists the booking is redeemed, so the preview is hidden even while the order
    // step is still current.
    if (!order || session_)
        return std::nullopt;
    return order->preview;
}

std::optional<QString> KioskController::pendingPin() const
{
    const auto *order = stepState<KioskOrderState>();
    if (!order || session_)
        return std::nullopt;
    return order->pin;
}

std::optional<QString> KioskController::startError() const
{
    // Unlike the preview and the PIN, the error is reported with or without a session.
    const auto *order = stepState<KioskOrderState>();
    return order ? order->startError : std::nullopt;
}

qint64 KioskController::warnMinutes() const
{
    // Without a session the value a fresh RedeemResult starts with is the fallback.
    return (session_ ? session_->booking : RedeemResult()).warnMinutes;
}

qint64 KioskController::qrSeconds() const
{
    return (session_ ? session_->booking : RedeemResult()).qrSeconds;
}

std::optional<QDateTime> KioskController::warningUntil() const
{
    return session_ ? session_->warningUntil : std::nullopt;
}

std::optional<QDateTime> KioskController::qrUntil() const
{
    const auto *qr = stepState<KioskQrState>();
    return qr ? std::optional(qr->until) : std::nullopt;
}

std::optional<QDateTime> KioskController::endsAt() const
{
    return session_ ? session_->endsAt : std::nullopt;
}

std::optional<QString> KioskController::sessionFolder() const
{
    return session_ ? session_->folder : std::nullopt;
}

const QList<PhotoPtr> &KioskController::shots() const
{
    // The empty list is static so that the returned reference outlives the call. With a session
    // the reference leads into session_ and must not be kept past its end.
    static const QList<PhotoPtr> none;
    return session_ ? session_->shots : none;
}

std::optional<QString> KioskController::liveError() const
{
    const KioskLiveState *live = liveState();
    return live ? live->error : std::nullopt;
}

const PhotoPtr &KioskController::sample() const
{
    static const PhotoPtr none;
    return session_ ? session_->sample : none;
}

bool KioskController::idlePrompt() const
{
    const auto *order = stepState<KioskOrderState>();
    // Only whether the time is set counts, not whether it has passed: the prompt stays up at 0
    // left until the value is cleared.
    return order && order->idlePromptUntil;
}

bool KioskController::askingEnd() const
{
    const auto *shooting = stepState<KioskShootingState>();
    return shooting && shooting->askingEnd;
}

Milliseconds KioskController::timeLeft() const
{
    return timeLeft(now());
}

Milliseconds KioskController::timeLeft(const QDateTime &now) const
{
    // Uses the caller's moment, so that several decisions can rest on one reading of the clock.
    return until(endsAt(), now);
}

Milliseconds KioskController::qrLeft() const
{
    return until(qrUntil(), now());
}

Milliseconds KioskController::idlePromptLeft() const
{
    const auto *order = stepState<KioskOrderState>();
    return until(order ? order->idlePromptUntil : std::nullopt, now());
}

std::optional<QString> KioskController::bookingCode() const
{
    if (!session_)
        return std::nullopt;
    return session_->booking.order.code;
}

} // namespace lumivare
