/*
 * Holds the typed code and turns key calls into state changes that the screen hears of through
 * changed(). submit() hands the code to the controller and, on a refusal, starts a shake whose
 * value is worked out from the clock, not counted in frames. The small helpers at the end produce
 * the upload figures and the countdown text.
 */
#include "kiosk/skins/kiosk_code_entry.h"

#include "controller/app_controller.h"
#include "kiosk/session/kiosk_clock.h"
#include "kiosk/session/kiosk_controller.h"
#include "l10n/tr.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare {

namespace {

constexpr Milliseconds kShakeFrame{16};

} // namespace

KioskCodeEntry::KioskCodeEntry(KioskController &kiosk, QObject *parent)
    : QObject(parent), kiosk_(kiosk), clock_(kiosk.app().clock())
{
}

KioskCodeEntry::~KioskCodeEntry() = default;

bool KioskCodeEntry::busy() const
{
    return kiosk_.busy();
}

bool KioskCodeEntry::canSubmit() const
{
    return code_.size() == kLength && !busy();
}

void KioskCodeEntry::digit(QChar digit)
{
    if (code_.size() >= kLength || busy() || !digit.isDigit())
        return;
    code_ += digit;
    // A new digit is what removes the last refusal; clear() and back() leave it.
    error_.reset();
    emit changed();
}

void KioskCodeEntry::clear()
{
    if (busy() || code_.isEmpty())
        return;
    code_.clear();
    emit changed();
}

void KioskCodeEntry::back()
{
    if (busy() || code_.isEmpty())
        return;
    code_.chop(1);
    emit changed();
}

QCoro::Task<> KioskCodeEntry::submit()
{
    if (!canSubmit())
        co_return;
    // The entry may be deleted while the answer is awaited, so this guard is checked before any
    // member is touched again.
    const QPointer<KioskCodeEntry> self(this);
    // A QCoro task starts running at once, so enterPin() has got as far as its first wait when
    // changed() makes the screen read busy() again.
    auto asking = kiosk_.enterPin(code_);
    emit changed();
    const std::optional<QString> answer = co_await asking;
    // No answer means no refusal: the code stays as typed and no shake starts.
    if (!self || !answer)
        co_return;
    error_ = *answer;
    code_.clear();
    startShake();
    emit changed();
}

KioskCodeEntry::Box KioskCodeEntry::box(int position) const
{
    // With three digits typed, 0 to 2 are filled, 3 is active, and 4 and 5 are empty. While busy
    // none is active.
    if (position < code_.size())
        return Box::filled;
    if (position == code_.size() && !busy())
        return Box::active;
    return Box::empty;
}

QString KioskCodeEntry::boxKey(int position, Box state)
{
    const char *word = state == Box::filled ? "filled" : state == Box::active ? "active" : "empty";
    return QStringLiteral("kiosk-pin-box-%1-%2").arg(position).arg(QLatin1String(word));
}

qreal KioskCodeEntry::shakeValue() const
{
    if (!shakeStart_)
        return 0;
    const qreal elapsed = qreal(shakeStart_->msecsTo(clock_.now()));
    // 210 ms into the 420 ms shake gives 0.5. The clamp covers late frames and a clock set back.
    return std::clamp<qreal>(elapsed / qreal(kShake.count()), 0, 1);
}

qreal KioskCodeEntry::shakeOffset(qreal value)
{
    // Three full swings that die away: at 0.25 the offset is -1 * 12 * 0.75 = -9, and at 1 it is
    // 0.
    return std::sin(value * 6 * std::numbers::pi) * kSwing * (1 - value);
}

void KioskCodeEntry::startShake()
{
    shakeStart_ = clock_.now();
    shakeFrames_ = clock_.periodic(kShakeFrame, [this] { shakeFrame(); });
}

void KioskCodeEntry::shakeFrame()
{
    // Emitted before the end is checked, so the last frame still reports the offset at 1 and
    // leaves the code at rest.
    emit shaken(shakeOffset());
    if (shakeStart_ && shakeValue() >= 1) {
        shakeStart_.reset();
        // Stopped from inside its own call: the timer goes once the call is over, unless a new
        // shake has started by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!shakeStart_)
                    shakeFrames_.reset();
            },
            Qt::QueuedConnection);
    }
}

KioskUploadFigure KioskUploadFigure::of(const std::optional<UploadCounts> &counts, qint64 shots)
{
    KioskUploadFigure figure;
    figure.photos = counts ? counts->shots : shots;
    figure.uploaded = counts ? counts->uploaded : 0;
    // A booking with no photos doesn't count as complete, though 0 of 0 have arrived.
    figure.all = counts && figure.photos >= 1 && figure.uploaded >= counts->shots;
    return figure;
}

QString KioskUploadFigure::text() const
{
    if (all)
        return l10n::tr(QStringLiteral("All {n}"), {{QStringLiteral("n"), photos}});
    return QStringLiteral("%1 / %2").arg(uploaded).arg(photos);
}

QString KioskUploadFigure::photosText() const
{
    return l10n::tr(QStringLiteral("{n} photos"), {{QStringLiteral("n"), photos}});
}

QString kioskCountdownText(Milliseconds left)
{
    // 4,001 ms becomes 5,000 and 5,000 becomes 5,999, so both show five seconds.
    return kioskClock(left + Milliseconds(999));
}

} // namespace lumivare
