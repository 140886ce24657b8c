// Canon EOS remote capture: the shot that follows the preparation, with its three shutter
// sequences (the one-shot remote release, the EOS half press, focus wait and full press, and the
// single press of the EOS M class with its wait for the button state).
#include "host/camera/event/event_tether.h"

#include "host/camera/event/camera_events.h"
#include "host/camera/event/canon_codes.h"
#include "ptp/ptp_codes.h"

#include <algorithm>

namespace lumivare::host {

namespace {

constexpr Milliseconds kFocusWait{500}; // after the confirmed half press
constexpr Milliseconds kManualFocusWait{100};
constexpr Milliseconds kButtonWait{2000}; // after the confirmed EOS M press
constexpr Milliseconds kPollStep{50};     // added to the poll delay after each poll
constexpr Milliseconds kLongestPollStep{200};
constexpr quint16 kButtonPressing = 2;
constexpr quint16 kButtonHolding = 7;
constexpr quint16 kButtonReleased = 4; // the values from here on mean the shutter went

// Starting from 0 the delays are 50, 100, 150 and 200 ms, and then stay at 200.
Milliseconds nextStep(Milliseconds wait)
{
    return std::min(wait + kPollStep, kLongestPollStep);
}

ErrorText remoteReleaseResult(quint32 p)
{
    // Values of this form are shown as a PTP response code. The mask leaves out the top bit, so
    // 0x2019 and 0xA102 both match, while the small numbers below do not.
    if ((p & 0x7000) == 0x2000)
        return QStringLiteral("Canon EOS Capture failed: ") + ptp::hex(quint16(p & 0xFFFF));
    const QString failed = QStringLiteral("Canon EOS Capture failed to release: ");
    switch (p) {
    case 0:
        return std::nullopt;
    case 1:
        return failed + QStringLiteral("Perhaps no focus?");
    case 3:
        return failed + QStringLiteral("Perhaps mirror up?");
    case 7:
        return failed + QStringLiteral("Perhaps no more memory on card?");
    case 8:
        return failed + QStringLiteral("Card read-only?");
    default:
        return failed + QStringLiteral("unknown error ") + QString::number(p);
    }
}

// Focus reached (true), failed (false) or not told (none) by the focus fields of one answer; a
// failure in any field decides.
std::optional<bool> focusReport(const QStringList &focusInfo)
{
    static const QString reached = QStringLiteral("000000000101");
    static const QString failedAway = QStringLiteral("000000000200");
    static const QString failedNothing = QStringLiteral("000000000000");
    std::optional<bool> report;
    // Within one field the reached pattern is looked for first, so a field that holds both kinds
    // counts as reached. The loop goes on after a success because a later field may still report a
    // failure.
    for (const QString &field : focusInfo) {
        if (field.contains(reached))
            report = true;
        else if (field.contains(failedAway) || field.contains(failedNothing))
            return false;
    }
    return report;
}

} // namespace

Milliseconds EventTether::elapsedSince(const QDateTime &since) const
{
    return Milliseconds(since.msecsTo(clock_.now()));
}

quint32 EventTether::canonOlcVersion() const
{
    // Without a reported version this is 0, for which canonOLC reads nothing; the focus and button
    // polls then run until another of their conditions ends them.
    return canonProps_.value(canon::OlcVersion, 0);
}

// Chooses the shutter sequence once the event check has answered, so the busy test uses the status
// known at that moment. The running test is repeated in the callback because a stop may have ended
// the capture while the answer was awaited.
void EventTether::canonShot()
{
    if (!shutter_.running())
        return;
    checkEvents([this](const QByteArray &) {
        if (!shutter_.running())
            return;
        if (canonStatus_ == canon::Busy)
            shutter_.finish(QStringLiteral("The camera is busy"));
        else if (!ops_.contains(canon::RemoteReleaseOn))
            canonRemoteRelease();
        else if (!isEosM(model_, ops_))
            canonPress();
        else
            canonEosMPress();
    });
}

void EventTether::canonRemoteRelease()
{
    std::weak_ptr<char> alive = alive_;
    ptp_->sendForResponse(
        canon::RemoteRelease, {}, std::nullopt, [this, alive](quint16 code, QList<quint32> parameters, QByteArray) {
            // The alive test must come first: once the tether is gone, reading shutter_ through
            // this would touch a destroyed object.
            if (alive.expired() || !shutter_.running())
                return;
            if (code != ptp::ResponseOK) {
                shutter_.finish(QStringLiteral("Canon EOS Capture failed (") + ptp::hex(code) + QStringLiteral(")"));
                return;
            }
            // An OK response can still carry a failure in its first parameter; with no parameter
            // the release counts as done.
            shutter_.finish(parameters.isEmpty() ? std::nullopt : remoteReleaseResult(parameters.first()));
        });
}

void EventTether::canonPress()
{
    // A focus mode the camera has not reported counts as autofocus, which gives the longer wait.
    const bool manual =
        canonProps_.contains(canon::FocusMode) && canonProps_.value(canon::FocusMode) == canon::ManualFocus;
    send(canon::RemoteReleaseOn, {canon::HalfPress, 0}, [this, manual](quint16 code, const QByteArray &) {
        if (!shutter_.running())
            return;
        if (code != ptp::ResponseOK) {
            shutter_.finish(QStringLiteral("Canon EOS Half-Press failed (") + ptp::hex(code) + QStringLiteral(")"));
            return;
        }
        // The time limit runs from here, after the half press was confirmed, so a slow answer to
        // the press does not use it up.
        canonFocus(clock_.now(), Milliseconds(0), manual, [this](bool failed) {
            if (!shutter_.running())
                return;
            if (failed) {
                // The half press is let go before the failure is reported. Until finish runs,
                // begin refuses a new capture, so the next one cannot start with the button still
                // held. The answer to the release does not change the reported text.
                send(canon::RemoteReleaseOff, {canon::HalfPress}, [this](quint16, const QByteArray &) {
                    shutter_.finish(QStringLiteral("Canon EOS Auto-Focus failed, could not capture"));
                });
                return;
            }
            send(canon::RemoteReleaseOn, {canon::FullPress, 0},
                 [this](quint16 pressed, const QByteArray &) { canonFullPressed(pressed); });
        });
    });
}

// Lets the buttons go again after the full press, with event checks in between. A refused press
// needs the half press released; an accepted one needs the full press released first and then the
// half press. The capture stays under way until the last answer.
void EventTether::canonFullPressed(quint16 code)
{
    if (!shutter_.running())
        return;
    if (code != ptp::ResponseOK) {
        const QString text = QStringLiteral("Canon EOS Full-Press failed (") + ptp::hex(code) + QStringLiteral(")");
        checkEvents([this, text](const QByteArray &) {
            send(canon::RemoteReleaseOff, {canon::HalfPress}, [this, text](quint16, const QByteArray &) {
                checkEvents([this, text](const QByteArray &) { shutter_.finish(text); });
            });
        });
        return;
    }
    send(canon::RemoteReleaseOff, {canon::FullPress}, [this](quint16 full, const QByteArray &) {
        checkEvents([this, full](const QByteArray &) {
            // Sent even when the full release failed, so the half press is not left held. The
            // earlier code is carried along and reported first if both releases fail.
            send(canon::RemoteReleaseOff, {canon::HalfPress}, [this, full](quint16 half, const QByteArray &) {
                if (full != ptp::ResponseOK)
                    shutter_.finish(QStringLiteral("Canon EOS Full-Release failed (") + ptp::hex(full) +
                                    QStringLiteral(")"));
                else if (half != ptp::ResponseOK)
                    shutter_.finish(QStringLiteral("Canon EOS Half-Release failed (") + ptp::hex(half) +
                                    QStringLiteral(")"));
                else
                    shutter_.finish(std::nullopt);
            });
        });
    });
}

// One poll of the focus wait, which schedules the next through after. since stays the same across
// the polls, while wait grows. The completion gets true for a failed focus and false to go ahead
// with the shot; it is not called when the capture ended meanwhile.
void EventTether::canonFocus(QDateTime since, Milliseconds wait, bool manual, std::function<void(bool)> completion)
{
    checkEvents([this, since, wait, manual, completion = std::move(completion)](const QByteArray &data) {
        if (!shutter_.running())
            return;
        const std::optional<bool> report = focusReport(CameraEvents::canonOLC(data, canonOlcVersion()).focusInfo);
        // An empty report equals neither false nor true, so it passes both tests and leads to the
        // time limits.
        if (report == false) {
            completion(true);
            return;
        }
        const Milliseconds elapsed = elapsedSince(since);
        if (report == true) {
            completion(false);
            return;
        }
        if (manual) {
            // With manual focus no report is needed: the first answer that holds a record, or 100
            // ms, is enough.
            if (CameraEvents::canonHasRecords(data) || elapsed >= kManualFocusWait) {
                completion(false);
                return;
            }
        } else if (elapsed >= kFocusWait) {
            log_(QStringLiteral("Canon: no focus report, shooting anyway"));
            completion(false);
            return;
        }
        const Milliseconds step = nextStep(wait);
        // The delay is cut to the time left, so the last poll falls on the limit. If the answers
        // took no time, the polls would come at 0, 50, 150, 300 and 500 ms.
        after(std::min(kFocusWait - elapsed, step),
              [this, since, step, manual, completion] { canonFocus(since, step, manual, completion); });
    });
}

// Presses once, waits for the button state and releases. A confirmed press does not yet mean a
// photo, so the result is taken from the button state and is reported after the release and one
// more event check.
void EventTether::canonEosMPress()
{
    send(canon::RemoteReleaseOn, {canon::EosMPress, 0}, [this](quint16 code, const QByteArray &) {
        if (!shutter_.running())
            return;
        if (code != ptp::ResponseOK) {
            shutter_.finish(QStringLiteral("Canon EOS M Full-Press failed (") + ptp::hex(code) + QStringLiteral(")"));
            return;
        }
        canonButton(clock_.now(), Milliseconds(0), 0, [this](quint16 button) {
            send(canon::RemoteReleaseOff, {canon::EosMPress}, [this, button](quint16, const QByteArray &) {
                checkEvents([this, button](const QByteArray &) {
                    // A wait that ran out with 0 (no state seen) or 2 is a failure; a last state
                    // of 7 passes as released.
                    if (button < kButtonReleased)
                        shutter_.finish(QStringLiteral("Canon EOS M Capture failed: perhaps no focus?"));
                    else
                        shutter_.finish(std::nullopt);
                });
            });
        });
    });
}

// Polls until a button state other than pressing or holding appears and hands that one on. last
// carries the newest of those two states from poll to poll, so that it can be handed on when the
// 2000 ms are over; it stays 0 if none was seen.
void EventTether::canonButton(QDateTime since, Milliseconds wait, quint16 last, std::function<void(quint16)> completion)
{
    checkEvents([this, since, wait, last, completion = std::move(completion)](const QByteArray &data) mutable {
        if (!shutter_.running())
            return;
        for (quint16 button : CameraEvents::canonOLC(data, canonOlcVersion()).buttons) {
            if (button != kButtonPressing && button != kButtonHolding) {
                completion(button);
                return;
            }
            last = button;
        }
        const Milliseconds elapsed = elapsedSince(since);
        if (elapsed >= kButtonWait) {
            completion(last);
            return;
        }
        const Milliseconds step = nextStep(wait);
        // As in canonFocus, the delay ends at the limit: at 1900 ms the next poll comes after 100
        // ms, not 200.
        after(std::min(kButtonWait - elapsed, step),
              [this, since, step, last, completion] { canonButton(since, step, last, completion); });
    });
}

} // namespace lumivare::host
