/*
 * Runs a Nikon camera's live view as a chain of requests, each sent from the reply to the one
 * before. Starting reads the current status, then the prohibit conditions if the camera lists
 * them, then sends the start command and polls until the camera is no longer busy. Each successful
 * start sets skipNext_, which makes the next good frame read report "not ready" instead of a
 * picture. A frame request that finds live view ended starts it again by itself, without the
 * status and prohibition checks.
 */
#include "host/camera/event/nikon_live_view.h"

#include "host/camera/event/nikon_codes.h"
#include "host/camera/event/nikon_prohibit_reason.h"
#include "host/camera/live_view_data.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

// The clock goes to queue_, which times the pauses between DeviceReady asks.
NikonLiveView::NikonLiveView(std::shared_ptr<PTPSession> ptp, std::function<bool(quint16)> hasProp, Clock &clock)
    : ptp_(std::move(ptp)), hasProp_(std::move(hasProp)), queue_(clock)
{
}

NikonLiveView::~NikonLiveView() = default;

void NikonLiveView::send(quint16 opcode, const QList<quint32> &parameters, Reply reply)
{
    // The token expires with this object, so a reply that comes later never touches the captured
    // this. The caller's completion is then not called either.
    std::weak_ptr<char> alive = alive_;
    ptp_->send(opcode, parameters, std::nullopt, [alive, reply = std::move(reply)](quint16 code, QByteArray data) {
        if (!alive.expired())
            reply(code, data);
    });
}

void NikonLiveView::begin(ErrorCompletion completion)
{
    send(ptp::GetDevicePropValue, {nikon::LiveViewStatus},
         [this, completion = std::move(completion)](quint16 code, const QByteArray &data) {
             // A camera already in live view, or one that cannot say what keeps it from it,
             // goes straight to the start.
             const bool running = code == ptp::ResponseOK && !data.isEmpty() && data.at(0) != 0;
             // hasProp_ is tested before it is called because calling an empty std::function
             // throws.
             if (running || !(hasProp_ && hasProp_(nikon::LiveViewProhibitConditions)))
                 startLiveView(completion);
             else
                 checkProhibitions(completion);
         });
}

void NikonLiveView::checkProhibitions(ErrorCompletion completion)
{
    send(ptp::GetDevicePropValue, {nikon::LiveViewProhibitConditions},
         [this, completion = std::move(completion)](quint16 code, const QByteArray &data) {
             // le32 reads four bytes, so shorter data is not decoded. A failed or short read does
             // not block live view; the start command then decides.
             if (code == ptp::ResponseOK && data.size() >= 4) {
                 // With bits 0x00020100 (8 and 17) the reason is "Battery exhausted", since bit 8
                 // comes first in the table. A reason ends the start before any command is sent
                 // for it.
                 if (std::optional<QString> reason = LiveViewData::nikonProhibitReason(ptp::le32(data, 0))) {
                     completion(reason);
                     return;
                 }
             }
             startLiveView(completion);
         });
}

void NikonLiveView::startLiveView(ErrorCompletion completion)
{
    send(nikon::StartLiveView, {}, [this, completion = std::move(completion)](quint16 code, const QByteArray &) {
        // Busy is accepted here because the DeviceReady wait that follows decides whether the
        // start worked.
        if (code != ptp::ResponseOK && code != ptp::ResponseDeviceBusy) {
            completion(QStringLiteral("Nikon StartLiveView -> ") + ptp::hex(code));
            return;
        }
        waitReady(kReadyTries, [this, completion](quint16 ready) {
            if (ready != ptp::ResponseOK) {
                completion(QStringLiteral("Nikon live view did not start (") + ptp::hex(ready) + QStringLiteral(")"));
                return;
            }
            // Set before the completion runs, so a frame requested from inside it is already
            // covered.
            skipNext_ = true;
            completion(std::nullopt);
        });
    });
}

void NikonLiveView::waitReady(int tries, std::function<void(quint16)> completion)
{
    send(nikon::DeviceReady, {}, [this, tries, completion = std::move(completion)](quint16 code, const QByteArray &) {
        if (code == ptp::ResponseDeviceBusy || code == nikon::Busy) {
            // From 100 tries a camera that stays busy is asked 101 times over about 2 s; the last
            // busy code is then handed on and becomes the start error.
            if (tries < 1) {
                completion(code);
                return;
            }
            queue_.after(kReadyInterval, [this, tries, completion] { waitReady(tries - 1, completion); });
            return;
        }
        completion(code == nikon::Ready ? ptp::ResponseOK : code);
    });
}

void NikonLiveView::frame(std::function<void(LiveViewFrame)> completion)
{
    send(nikon::GetLiveViewImg, {}, [this, completion = std::move(completion)](quint16 code, const QByteArray &data) {
        switch (code) {
        case ptp::ResponseOK: {
            // The buffer has been read from the camera at this point and is dropped unparsed; the
            // flag is cleared so that the next one counts.
            if (skipNext_) {
                // The first picture after a start can still show what was there before.
                skipNext_ = false;
                completion(LiveViewFrame::notReady());
                return;
            }
            std::optional<QByteArray> picture = LiveViewData::jpeg(data);
            completion(picture ? LiveViewFrame::jpeg(std::move(*picture))
                               : LiveViewFrame::failed(QStringLiteral("no JPEG in Nikon live view data")));
            return;
        }
        // Passing states: the caller is told to ask again rather than that live view failed.
        case ptp::ResponseDeviceBusy:
        case nikon::InvalidStatus:
            completion(LiveViewFrame::notReady());
            return;
        case nikon::NotLiveView:
            // A successful restart yields "not ready", as no picture has been read yet. skipNext_
            // is set again, so the next good read is dropped as well.
            startLiveView([completion](ErrorText error) {
                completion(error ? LiveViewFrame::failed(*error) : LiveViewFrame::notReady());
            });
            return;
        default:
            completion(LiveViewFrame::failed(QStringLiteral("Nikon GetLiveViewImg -> ") + ptp::hex(code)));
        }
    });
}

void NikonLiveView::end(std::function<void()> completion)
{
    // Asks once and ignores the answer, so ending does not wait for a busy camera. EndLiveView
    // follows from the reply, and completion runs whatever code it gets.
    send(nikon::DeviceReady, {}, [this, completion = std::move(completion)](quint16, const QByteArray &) {
        send(nikon::EndLiveView, {}, [completion](quint16, const QByteArray &) {
            if (completion)
                completion();
        });
    });
}

} // namespace lumivare::host
