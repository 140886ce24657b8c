#pragma once

#include "host/camera/live_view_source.h"
#include "host/camera/ptp_session.h"

#include <memory>

namespace lumivare::host {

// Live view of a Sony camera in PC Remote mode: the picture is the camera's live view object
// 0xFFFFC002, read with GetObjectInfo and GetObject through the tether's session. The PC Remote
// connection is all the camera needs, so begin and end do nothing.
class SonyLiveView final : public LiveViewSource {
public:
    explicit SonyLiveView(std::shared_ptr<PTPSession> ptp);

    void begin(ErrorCompletion completion) override;
    void frame(std::function<void(LiveViewFrame)> completion) override;
    void end(std::function<void()> completion) override;

private:
    void readPicture(std::function<void(LiveViewFrame)> completion);

    std::shared_ptr<PTPSession> ptp_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
