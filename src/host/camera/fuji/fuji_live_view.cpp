/*
 * Shows live view by reading one fixed object again and again while an open capture runs on the
 * camera. Starting gives the computer priority where the camera has that property, then opens the
 * capture and keeps its transaction id in openCapture_. Each frame asks for the object's info,
 * reads the object, deletes it so that the next picture can be made, and cuts the JPEG out of the
 * data. Ending closes the capture by the kept id. Callbacks hold a weak token and do nothing once
 * the source is gone.
 */
#include "host/camera/fuji/fuji_live_view.h"

#include "host/camera/fuji/fuji_codes.h"
#include "host/camera/live_view_data.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

FujiLiveView::FujiLiveView(std::shared_ptr<PTPSession> ptp, Clock &clock) : ptp_(std::move(ptp)), queue_(clock) {}

FujiLiveView::~FujiLiveView() = default;

void FujiLiveView::begin(ErrorCompletion completion)
{
    // The open is sent straight away if the property is not listed; otherwise it waits for the
    // answer to the priority write, so the two never overlap.
    if (!props_.contains(fuji::PriorityMode)) {
        open(kOpenTries, std::move(completion));
        return;
    }
    std::weak_ptr<char> alive = alive_;
    // Whatever the camera answers, live view is tried.
    ptp_->send(ptp::SetDevicePropValue, {fuji::PriorityMode}, ptp::le16Bytes(fuji::PriorityComputer),
               [this, alive, completion = std::move(completion)](quint16, QByteArray) {
                   if (!alive.expired())
                       open(kOpenTries, completion);
               });
}

// tries counts the sends including this one: with 3, a busy camera is asked three times, and the
// third busy answer is reported as the error.
void FujiLiveView::open(int tries, ErrorCompletion completion)
{
    // The callback is built before send returns the id, so both share a cell on the heap that is
    // filled in afterwards.
    std::weak_ptr<char> alive = alive_;
    // The answer never comes inside send, so the id is known by then.
    auto transaction = std::make_shared<quint32>(0);
    *transaction =
        ptp_->send(ptp::InitiateOpenCapture, {0, 0}, std::nullopt,
                   [this, alive, tries, transaction, completion = std::move(completion)](quint16 code, QByteArray) {
                       if (alive.expired())
                           return;
                       if (code == ptp::ResponseDeviceBusy && tries >= 2) {
                           queue_.after(kOpenRetryDelay, [this, alive, tries, completion] {
                               if (!alive.expired())
                                   open(tries - 1, completion);
                           });
                           return;
                       }
                       if (code == ptp::ResponseOK) {
                           // TerminateOpenCapture names the capture by the transaction that opened
                           // it, so the id of the accepted try is kept, not that of an earlier
                           // busy one.
                           openCapture_ = *transaction;
                           completion(std::nullopt);
                           return;
                       }
                       completion(QStringLiteral("Fujifilm InitiateOpenCapture -> ") + ptp::hex(code));
                   });
}

void FujiLiveView::frame(std::function<void(LiveViewFrame)> completion)
{
    std::weak_ptr<char> alive = alive_;
    // Only the response code matters here; the info itself is not used. It tells whether a picture
    // exists before the larger read is sent.
    ptp_->send(ptp::GetObjectInfo, {fuji::LiveViewObject}, std::nullopt,
               [this, alive, completion = std::move(completion)](quint16 code, QByteArray) {
                   if (alive.expired())
                       return;
                   // The object does not exist yet, which is normal between two pictures and not
                   // an error.
                   if (code == ptp::ResponseInvalidObjectHandle) {
                       completion(LiveViewFrame::notReady());
                       return;
                   }
                   if (code != ptp::ResponseOK) {
                       completion(LiveViewFrame::failed(QStringLiteral("Fujifilm GetObjectInfo 0x80000001 -> ") +
                                                        ptp::hex(code)));
                       return;
                   }
                   // The object can still be refused at this point, so pictureRead sorts the codes
                   // of this second answer by itself.
                   ptp_->send(ptp::GetObject, {fuji::LiveViewObject}, std::nullopt,
                              [this, alive, completion](quint16 read, QByteArray data) {
                                  if (!alive.expired())
                                      pictureRead(read, data, completion);
                              });
               });
}

void FujiLiveView::pictureRead(quint16 code, const QByteArray &data,
                               const std::function<void(LiveViewFrame)> &completion)
{
    // The delete is sent for every picture that was read, even when no JPEG is found in it;
    // otherwise one bad buffer would stay in place.
    if (code == ptp::ResponseOK) {
        // Released at once, without waiting, so that the camera prepares the next picture.
        ptp_->send(ptp::DeleteObject, {fuji::LiveViewObject, 0}, std::nullopt, {});
        std::optional<QByteArray> picture = LiveViewData::jpeg(data);
        completion(picture ? LiveViewFrame::jpeg(std::move(*picture))
                           : LiveViewFrame::failed(QStringLiteral("no JPEG in Fujifilm live view data")));
        return;
    }
    // The picture cannot be read at the moment. It is not deleted, and the caller may ask again.
    if (code == ptp::ResponseAccessDenied || code == ptp::ResponseDeviceBusy) {
        completion(LiveViewFrame::notReady());
        return;
    }
    completion(LiveViewFrame::failed(QStringLiteral("Fujifilm GetObject 0x80000001 -> ") + ptp::hex(code)));
}

void FujiLiveView::end(std::function<void()> completion)
{
    // Never opened, or already ended: nothing is sent and completion runs at once, inside this
    // call.
    if (!openCapture_) {
        if (completion)
            completion();
        return;
    }
    const quint32 transaction = *openCapture_;
    // Cleared before the command goes out, so a second end during the wait does not terminate the
    // same capture twice.
    openCapture_.reset();
    std::weak_ptr<char> alive = alive_;
    // The response code is ignored: completion runs even if the camera refuses, and openCapture_
    // stays empty.
    ptp_->send(ptp::TerminateOpenCapture, {transaction}, std::nullopt,
               [alive, completion = std::move(completion)](quint16, QByteArray) {
                   if (!alive.expired() && completion)
                       completion();
               });
}

} // namespace lumivare::host
