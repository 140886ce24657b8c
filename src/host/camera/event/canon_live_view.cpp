/*
 * Runs live view as a chain of requests on the tether's session. begin sets the viewfinder mode
 * and then the output device, leaving out a step whose value the camera has already reported;
 * frame fetches one picture per call, and end puts the output back. restoreOutput_ links begin to
 * end. The callbacks hold a weak reference to alive_, so answers that come after the object is
 * gone are dropped.
 */
#include "host/camera/event/canon_live_view.h"

#include "host/camera/event/canon_codes.h"
#include "host/camera/event/canon_live_view_data.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

namespace {

constexpr quint32 kEvfOn = 1;
constexpr quint32 kOutputToComputer = 2;

} // namespace

QByteArray canonSetRecord(quint32 code, quint32 value)
{
    // The size counts itself: three 32-bit values make 12 bytes. Code 0xD1B0 with value 2 gives 0C
    // 00 00 00, B0 D1 00 00, 02 00 00 00.
    QByteArray record = ptp::le32Bytes(12);
    ptp::appendLe32(record, code);
    ptp::appendLe32(record, value);
    return record;
}

CanonLiveView::CanonLiveView(std::shared_ptr<PTPSession> ptp, std::function<bool(quint16)> hasOp,
                             std::function<std::optional<quint32>(quint32)> prop, Clock &clock)
    : ptp_(std::move(ptp)), hasOp_(std::move(hasOp)), prop_(std::move(prop)), clock_(clock), lastKeepAlive_(clock.now())
{
}

CanonLiveView::~CanonLiveView() = default;

void CanonLiveView::set(quint32 code, quint32 value, std::function<void(quint16)> completion)
{
    std::weak_ptr<char> alive = alive_;
    ptp_->send(canon::SetPropValue, {}, canonSetRecord(code, value),
               [alive, completion = std::move(completion)](quint16 response, QByteArray) {
                   // Once the object is gone the completion is not called at all, so the callbacks
                   // passed in here may use this.
                   if (!alive.expired() && completion)
                       completion(response);
               });
}

void CanonLiveView::begin(ErrorCompletion completion)
{
    const std::optional<quint32> mode = prop_ ? prop_(canon::EvfMode) : std::nullopt;
    if (mode == kEvfOn) {
        setOutputDevice(std::move(completion));
        return;
    }
    set(canon::EvfMode, kEvfOn, [this, completion = std::move(completion)](quint16 code) {
        // Busy: the camera takes the mode once it is free.
        if (code != ptp::ResponseOK && code != ptp::ResponseDeviceBusy) {
            completion(QStringLiteral("Canon EVF mode -> ") + ptp::hex(code));
            return;
        }
        setOutputDevice(completion);
    });
}

void CanonLiveView::setOutputDevice(ErrorCompletion completion)
{
    const std::optional<quint32> output = prop_ ? prop_(canon::EvfOutputDevice) : std::nullopt;
    // The output is already on, so it is left as it is; restoreOutput_ stays unset and end will
    // not switch it off.
    if (output && *output >= kOutputToComputer) {
        completion(std::nullopt);
        return;
    }
    set(canon::EvfOutputDevice, kOutputToComputer, [this, output, completion = std::move(completion)](quint16 code) {
        if (code != ptp::ResponseOK) {
            completion(QStringLiteral("Canon EVF output device -> ") + ptp::hex(code));
            return;
        }
        // Stored after the camera accepted the change, so a refused one is not undone later. An
        // output value that was not reported is restored as 0.
        restoreOutput_ = output.value_or(0);
        lastKeepAlive_ = clock_.now();
        completion(std::nullopt);
    });
}

void CanonLiveView::frame(std::function<void(LiveViewFrame)> completion)
{
    const QDateTime now = clock_.now();
    if (hasOp_ && hasOp_(canon::KeepDeviceOn) && Milliseconds(lastKeepAlive_.msecsTo(now)) > kKeepAwake) {
        // Noted before the answer, so the next frames do not ask again. At exactly 10000 ms
        // nothing is sent yet, as the test wants more.
        lastKeepAlive_ = now;
        ptp_->send(canon::KeepDeviceOn, {}, std::nullopt, {});
    }
    std::weak_ptr<char> alive = alive_;
    ptp_->send(canon::GetViewFinderData, {kViewFinderRequest, 0, 0}, std::nullopt,
               [alive, completion = std::move(completion)](quint16 code, QByteArray data) {
                   if (alive.expired())
                       return;
                   if (code == ptp::ResponseOK) {
                       std::optional<QByteArray> picture = LiveViewData::canon(data);
                       completion(picture ? LiveViewFrame::jpeg(std::move(*picture))
                                          : LiveViewFrame::failed(QStringLiteral("no JPEG in Canon live view data")));
                   } else if (code == ptp::ResponseDeviceBusy || code == canon::NotReady) {
                       // A busy camera or a missing picture is passing and is reported apart from
                       // a failure.
                       completion(LiveViewFrame::notReady());
                   } else {
                       completion(
                           LiveViewFrame::failed(QStringLiteral("Canon GetViewFinderData -> ") + ptp::hex(code)));
                   }
               });
}

void CanonLiveView::end(std::function<void()> completion)
{
    if (!restoreOutput_) {
        if (completion)
            completion();
        return;
    }
    const quint32 previous = *restoreOutput_;
    // Cleared before the request goes out, so a second end sends nothing and completes at once.
    restoreOutput_.reset();
    set(canon::EvfOutputDevice, previous, [completion = std::move(completion)](quint16) {
        // The response code is ignored: the end counts as done even if the camera refuses the old
        // value.
        if (completion)
            completion();
    });
}

} // namespace lumivare::host
