// The Nikon side of the event tether: what it uses of the camera and its remote capture.
#include "host/camera/event/event_tether.h"

#include "host/camera/event/nikon_codes.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

namespace {

// Counts re-asks after the first DeviceReady. A camera that stays busy is asked 21 times with 20
// pauses of 100 ms, so the shot is given up after about 2 s plus the time the answers take.
constexpr int kReadyTriesBeforeShot = 20;
// With pauses of 100 ms this allows about 1000 s of waiting, enough for a long exposure during
// which the camera keeps answering busy.
constexpr int kReadyTriesAfterShot = 10000;
constexpr Milliseconds kReadyInterval{100}; // between two DeviceReady asks
// Rounds after the first one. The pauses add up to only 200 x 2 ms = 0.4 s; the rest of the time
// goes into the commands themselves.
constexpr int kCaptureRetries = 200;
constexpr Milliseconds kCaptureRetryDelay{2};

constexpr quint32 kCardOrMemory = 0xFFFFFFFF;
constexpr quint32 kSecondAttemptTarget = 0xFFFFFFFE;

// Codes that may clear up by themselves within a few milliseconds. Others, such as OutOfFocus or a
// card error, end the shot at the first answer.
bool retriableCapture(quint16 code)
{
    return code == ptp::ResponseDeviceBusy || code == nikon::InvalidStatus || code == nikon::CaptureFailure;
}

} // namespace

// Builds the user text for a failed step: DeviceReady with Device Busy becomes "Nikon DeviceReady:
// the camera is busy".
QString EventTether::nikonError(const QString &operation, quint16 code)
{
    QString text;
    switch (code) {
    case ptp::ResponseStoreFull:
        text = QStringLiteral("the card is full");
        break;
    case ptp::ResponseStoreNotAvailable:
        text = QStringLiteral("no card");
        break;
    case ptp::ResponseDeviceBusy:
    case nikon::Busy:
        text = QStringLiteral("the camera is busy");
        break;
    case nikon::OutOfFocus:
        text = QStringLiteral("out of focus");
        break;
    case nikon::InvalidStatus:
        text = QStringLiteral("the camera is not ready (invalid status)");
        break;
    case nikon::ShutterSpeedBulb:
        text = QStringLiteral("the shutter speed is Bulb");
        break;
    case nikon::MirrorUpSequence:
        text = QStringLiteral("mirror-up sequence");
        break;
    case nikon::CardError:
    case nikon::CardUnformatted:
        text = QStringLiteral("card error or unformatted card");
        break;
    default:
        // A code without a text of its own is still reported, as its hex number.
        text = ptp::hex(code);
    }
    return QStringLiteral("Nikon ") + operation + QStringLiteral(": ") + text;
}

void EventTether::nikonStartUp()
{
    // GetEventEx wins when both are listed. With neither, eventOp_ stays empty and the capture
    // path skips its event reads. The choice has to be made before beginPolling.
    if (ops_.contains(nikon::GetEventEx))
        eventOp_ = nikon::GetEventEx;
    else if (ops_.contains(nikon::GetEvent))
        eventOp_ = nikon::GetEvent;
    else
        eventOp_.reset();
    shutter_.setSupported(ops_.contains(nikon::InitiateCaptureRecInMedia) || ops_.contains(ptp::InitiateCapture));
    liveView_->setSupported(ops_.contains(nikon::StartLiveView));
    beginPolling();
}

// Puts the camera into control mode if needed, then shoots by the best operation it lists. Each
// later step runs from the reply to the one before, and shutter_.finish ends the chain with
// success or an error.
void EventTether::nikonTrigger()
{
    if (!nikonControlMode_ && ops_.contains(nikon::ChangeCameraMode)) {
        send(nikon::ChangeCameraMode, {1}, [this](quint16 code, const QByteArray &) {
            // The shot may have ended while the reply was on its way; then nothing more is sent
            // for it.
            if (!shutter_.running())
                return;
            if (code != ptp::ResponseOK && code != nikon::ChangeCameraModeFailed) {
                shutter_.finish(QStringLiteral("Nikon ChangeCameraMode -> ") + ptp::hex(code));
                return;
            }
            // 0xA003: the camera is already in the mode it can be put in.
            nikonControlMode_ = true;
            // Starts over from the top. The flag must be set by now, or the same mode change would
            // be sent again without end.
            nikonTrigger();
        });
        return;
    }
    if (ops_.contains(nikon::InitiateCaptureRecInMedia)) {
        // The event queue is read first; what it announces starts downloading.
        if (eventOp_)
            checkEvents([this](const QByteArray &) { nikonPrepareAndCapture(); });
        else
            nikonPrepareAndCapture();
        return;
    }
    // Fallback for cameras without the vendor capture. The zeros leave storage and format to the
    // camera. The shot finishes on the command's own response, with no DeviceReady wait before or
    // after.
    send(ptp::InitiateCapture, {0, 0}, [this](quint16 code, const QByteArray &) {
        shutter_.finish(code == ptp::ResponseOK ? ErrorText() : ErrorText(nikonError("InitiateCapture", code)));
    });
}

void EventTether::nikonPrepareAndCapture()
{
    if (!shutter_.running())
        return;
    // A capture command is sent only to a camera that has stopped answering busy; a different code
    // or a used-up wait ends the shot here.
    nikonWaitBusy(kReadyInterval, kReadyTriesBeforeShot, [this](quint16 code) {
        if (!shutter_.running())
            return;
        if (code != ptp::ResponseOK) {
            shutter_.finish(nikonError("DeviceReady", code));
            return;
        }
        if (!eventOp_) {
            nikonCapture(kCaptureRetries);
            return;
        }
        // A second read, for events that arrived during the wait, so that the queue is read right
        // before the shutter command.
        checkEvents([this](const QByteArray &) {
            if (shutter_.running())
                nikonCapture(kCaptureRetries);
        });
    });
}

// One round of the capture: a first command and, for two of the possible answers, a second one
// with other parameters. tries is the number of rounds still allowed after this one.
void EventTether::nikonCapture(int tries)
{
    const QList<quint32> first = nikonCapture1Arg_ ? QList<quint32>{kCardOrMemory} : QList<quint32>{kCardOrMemory, 0};
    send(nikon::InitiateCaptureRecInMedia, first, [this, tries](quint16 code, const QByteArray &) {
        if (!shutter_.running())
            return;
        if (code == ptp::ResponseOK) {
            nikonAfterShot();
        } else if (code == nikon::InvalidStatus) {
            // Invalid status is answered within the same round by the other parameter list: a
            // two-parameter camera gets {0xFFFFFFFF}, a one-parameter camera gets {0xFFFFFFFE, 0}.
            nikonSecondSend(nikonCapture1Arg_ ? QList<quint32>{kSecondAttemptTarget, 0} : QList<quint32>{kCardOrMemory},
                            tries);
        } else if (code == ptp::ResponseParameterNotSupported && !nikonCapture1Arg_) {
            // This camera takes the one-parameter form, now and for the rest of the tether's life.
            nikonCapture1Arg_ = true;
            nikonSecondSend({kCardOrMemory}, tries);
        } else {
            nikonRetry(code, tries);
        }
    });
}

// Last command of a round. A failure here goes to nikonRetry, so the next round begins again with
// the first form.
void EventTether::nikonSecondSend(const QList<quint32> &parameters, int tries)
{
    send(nikon::InitiateCaptureRecInMedia, parameters, [this, tries](quint16 code, const QByteArray &) {
        if (!shutter_.running())
            return;
        if (code == ptp::ResponseOK)
            nikonAfterShot();
        else
            nikonRetry(code, tries);
    });
}

void EventTether::nikonRetry(quint16 code, int tries)
{
    // With tries at 1 one more round runs as nikonCapture(0); if that fails too, its code becomes
    // the error text.
    if (retriableCapture(code) && tries > 0) {
        after(kCaptureRetryDelay, [this, tries] { nikonCapture(tries - 1); });
        return;
    }
    shutter_.finish(nikonError("InitiateCaptureRecInMedia", code));
}

void EventTether::nikonAfterShot()
{
    // The shutter counts as released only once the camera is ready again after the shot.
    nikonWaitBusy(kReadyInterval, kReadyTriesAfterShot, [this](quint16 code) {
        shutter_.finish(code == ptp::ResponseOK ? ErrorText()
                                                : ErrorText(nikonError("DeviceReady after the shot", code)));
    });
}

// Asks DeviceReady until the answer is something other than busy. done runs once with the final
// code, or not at all when the shot has ended in the meantime.
void EventTether::nikonWaitBusy(Milliseconds every, int tries, std::function<void(quint16)> done)
{
    send(nikon::DeviceReady, {}, [this, every, tries, done = std::move(done)](quint16 code, const QByteArray &) {
        if (!shutter_.running())
            return;
        if (code == ptp::ResponseDeviceBusy || code == nikon::Busy) {
            // Tested after the answer, so even tries = 0 asks once; done then receives the busy
            // code itself.
            if (tries < 1)
                done(code);
            else
                after(every, [this, every, tries, done] { nikonWaitBusy(every, tries - 1, done); });
            return;
        }
        // Ready is turned into OK so that callers need to compare with one code only.
        done(code == nikon::Ready ? ptp::ResponseOK : code);
    });
}

} // namespace lumivare::host
