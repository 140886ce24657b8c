// Remote capture of the Sony tether: the half- and full-press buttons through SDIO ControlDevice.
#include "host/camera/sony/sony_codes.h"
#include "host/camera/sony/sony_props.h"
#include "host/camera/sony/sony_tether.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

void SonyTether::trigger(ErrorCompletion completion)
{
    // begin() takes the completion over. When it answers false, nothing is queued and no button
    // goes down.
    if (!shutter_.begin(std::move(completion)))
        return;
    // Some models ignore the buttons until 3 s after PC Remote connected.
    const Milliseconds delay =
        isSlowStarter(model_) ? kSlowStart - Milliseconds(connectedAt_.msecsTo(clock_.now())) : Milliseconds(0);
    // A slow starter triggered 1200 ms after the connection waits the remaining 1800 ms; other
    // models get a delay of 0.
    queue_.after(delay, [this] {
        if (shutter_.running()) // a stop has answered the capture already
            press();
    });
}

// Each button is sent only once the camera has answered the one before, and each refusal ends the
// capture with the code of the step that failed.
void SonyTether::press()
{
    control(sony::ControlHalfPress, sony::ButtonPress, [this](quint16 half) {
        if (half != ptp::ResponseOK) {
            shutter_.finish(QStringLiteral("Sony half-press -> ") + ptp::hex(half));
            return;
        }
        // Half-press is down from here on, so every later way out has to release it.
        control(sony::ControlFullPress, sony::ButtonPress, [this](quint16 full) {
            if (full == ptp::ResponseOK) {
                holdForFocus(clock_.now(), true);
                return;
            }
            // The answer to this release is ignored, so the capture reports the full-press code
            // that caused the failure.
            control(sony::ControlHalfPress, sony::ButtonRelease,
                    [this, full](quint16) { shutter_.finish(QStringLiteral("Sony full-press -> ") + ptp::hex(full)); });
        });
    });
}

// Keeps the buttons down until the camera reports focus, at most 1 s; with manual focus the
// first read is enough.
void SonyTether::holdForFocus(const QDateTime &since, bool first)
{
    // The recheck comes here through the queue, and the capture can have ended during that wait.
    if (!shutter_.running())
        return;
    std::weak_ptr<char> alive = weak();
    ptp_->send(sony::SdioGetAllExtDevicePropInfo, {}, std::nullopt,
               [this, alive, since, first](quint16 code, QByteArray data) {
                   // The token is tested first, because shutter_ is a member and cannot be touched
                   // once the tether is gone.
                   if (alive.expired() || !shutter_.running())
                       return;
                   if (code != ptp::ResponseOK) {
                       // Both buttons are still down, so even a failed read goes through release()
                       // instead of finishing the capture directly.
                       release(QStringLiteral("Sony property read -> ") + ptp::hex(code));
                       return;
                   }
                   // The focus mode is looked at on the first read only. A mode that is missing or
                   // not manual falls through to the focus indication.
                   if (first) {
                       const auto mode = SonyProps::find(sony::PropFocusMode, data);
                       if (mode && mode->value == sony::FocusModeManual) {
                           release(std::nullopt);
                           return;
                       }
                   }
                   const auto focus = SonyProps::find(sony::PropFocusIndication, data);
                   if (focus && (focus->value == 2 || focus->value == 3)) {
                       release(std::nullopt);
                       return;
                   }
                   if (Milliseconds(since.msecsTo(clock_.now())) < kFocusWait) {
                       // The start time is handed on unchanged, so the limit covers all rereads
                       // together: an answer at 990 ms still queues one more read, and an answer
                       // to that one past 1000 ms ends the hold.
                       queue_.after(kFocusRecheck, [this, since] { holdForFocus(since, false); });
                       return;
                   }
                   release(std::nullopt); // the picture is taken whether or not focus was found
               });
}

// Lets the buttons go in the reverse order of the press. The half release is sent even when the
// full release was refused, and one error is reported: the one passed in, else the full release's,
// else the half release's.
void SonyTether::release(ErrorText error)
{
    control(sony::ControlFullPress, sony::ButtonRelease, [this, error](quint16 full) {
        control(sony::ControlHalfPress, sony::ButtonRelease, [this, error, full](quint16 half) {
            if (error)
                shutter_.finish(error);
            else if (full != ptp::ResponseOK)
                shutter_.finish(QStringLiteral("Sony full release -> ") + ptp::hex(full));
            else if (half != ptp::ResponseOK)
                shutter_.finish(QStringLiteral("Sony half release -> ") + ptp::hex(half));
            else {
                shutter_.finish(std::nullopt);
                // tick() returns at once while a capture runs, so this poll is queued after the
                // capture was finished.
                queue_.after(kPollAfterRelease, [this] { tick(); }); // picks up the new shot
            }
        });
    });
}

// The button code travels as the operation's parameter and its state as two little-endian bytes of
// data. Callbacks may use the tether freely, since done is not called after it is gone.
void SonyTether::control(quint16 code, quint16 value, std::function<void(quint16)> done)
{
    const QByteArray data = ptp::le16Bytes(value);
    std::weak_ptr<char> alive = weak();
    ptp_->send(sony::SdioControlDevice, {code}, data, [alive, done = std::move(done)](quint16 answer, QByteArray) {
        if (!alive.expired())
            done(answer);
    });
}

} // namespace lumivare::host
