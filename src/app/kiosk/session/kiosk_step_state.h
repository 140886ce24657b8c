#pragma once
// What a kiosk session holds, split by how long it lives: each step's own state, which entering
// the step makes afresh, and the redeemed booking's session, which lives from the redeem to the
// next reset. Nothing of one step and nothing of the previous customer reaches the next.

#include "cloud/online_order.h"
#include "kiosk/session/kiosk_step.h"
#include "library/photo.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>

namespace lumivare {

struct KioskWelcomeState {};

// The booking found by the PIN, shown until it is redeemed.
struct KioskOrderState {
    OnlineOrderPreview preview;
    QString pin;
    std::optional<QString> startError;        // why the last start failed
    std::optional<QDateTime> idlePromptUntil; // the idle prompt shows while set
};

// The live view that the style and the shooting step start for themselves.
struct KioskLiveState {
    std::optional<QString> error;     // why the last start failed
    std::optional<QDateTime> retryAt; // no new start before
};

struct KioskStyleState {
    KioskLiveState live;
    bool autoSampled = false; // the one automatic camera sample of this visit was taken
    std::optional<QDateTime> lastSampleAt;
};

struct KioskShootingState {
    KioskLiveState live;
    bool askingEnd = false;
};

struct KioskQrState {
    QDateTime until;
};

// The alternatives in the order of KioskStep.
using KioskStepState =
    std::variant<KioskWelcomeState, KioskOrderState, KioskStyleState, KioskShootingState, KioskQrState>;

inline KioskStep kioskStepOf(const KioskStepState &state)
{
    static_assert(std::variant_size_v<KioskStepState> == static_cast<std::size_t>(KioskStep::qr) + 1);
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(KioskStep::order), KioskStepState>,
                                 KioskOrderState>);
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(KioskStep::style), KioskStepState>,
                                 KioskStyleState>);
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(KioskStep::shooting), KioskStepState>,
                       KioskShootingState>);
    return static_cast<KioskStep>(state.index());
}

// A redeemed booking, through its style, shooting and QR steps.
struct KioskSession {
    quint64 serial = 0; // tells a later session of the same order from this one
    RedeemResult booking;
    QSet<qint64> warned; // the warning thresholds already shown, in seconds
    std::optional<QDateTime> warningUntil;
    std::optional<QDateTime> endsAt;
    std::optional<QString> folder;
    QSet<QString> knownPaths; // library photos that never count as new shots
    QList<PhotoPtr> shots;
    PhotoPtr sample; // owned together with its file
};

} // namespace lumivare
