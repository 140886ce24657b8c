/*
 * Fetches one live view picture per call to frame, in two steps over the shared session: an object
 * info request that shows whether the picture exists, then the read in readPicture. The outcome is
 * a JPEG, "not ready" or a failure with a text. Once this object is destroyed, pending answers are
 * dropped and their completions don't run.
 */
#include "host/camera/sony/sony_live_view.h"

#include "host/camera/sony/sony_codes.h"
#include "host/camera/sony/sony_live_view_data.h"
#include "ptp/ptp_codes.h"

namespace lumivare::host {

SonyLiveView::SonyLiveView(std::shared_ptr<PTPSession> ptp) : ptp_(std::move(ptp)) {}

void SonyLiveView::begin(ErrorCompletion completion)
{
    if (completion)
        completion(std::nullopt);
}

void SonyLiveView::end(std::function<void()> completion)
{
    if (completion)
        completion();
}

void SonyLiveView::frame(std::function<void(LiveViewFrame)> completion)
{
    // The session is shared and can outlive this object, so the answer may arrive when this is no
    // longer valid; the weak reference is tested before it is used.
    std::weak_ptr<char> alive = alive_;
    ptp_->send(ptp::GetObjectInfo, {sony::LiveViewImage}, std::nullopt,
               [this, alive, completion = std::move(completion)](quint16 code, QByteArray) mutable {
                   if (alive.expired())
                       return;
                   // The camera has no picture under this handle yet, so the second request is
                   // spared.
                   if (code == ptp::ResponseInvalidObjectHandle) {
                       completion(LiveViewFrame::notReady());
                       return;
                   }
                   // Any other answer, a failure included, still goes on to read the picture.
                   readPicture(std::move(completion));
               });
}

void SonyLiveView::readPicture(std::function<void(LiveViewFrame)> completion)
{
    std::weak_ptr<char> alive = alive_;
    // The callback needs no member, so it captures only the weak reference.
    ptp_->send(ptp::GetObject, {sony::LiveViewImage}, std::nullopt,
               [alive, completion = std::move(completion)](quint16 code, QByteArray data) {
                   if (alive.expired())
                       return;
                   if (code == ptp::ResponseOK) {
                       std::optional<QByteArray> picture = LiveViewData::sony(data);
                       completion(picture ? LiveViewFrame::jpeg(std::move(*picture))
                                          : LiveViewFrame::failed(QStringLiteral("no JPEG in Sony live view data")));
                   } else if (code == ptp::ResponseAccessDenied) {
                       completion(LiveViewFrame::notReady());
                   } else {
                       completion(
                           LiveViewFrame::failed(QStringLiteral("Sony GetObject 0xFFFFC002 -> ") + ptp::hex(code)));
                   }
               });
}

} // namespace lumivare::host
