#pragma once

#include "host/camera/live_view_source.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_session.h"

#include <QSet>

#include <memory>
#include <optional>

namespace lumivare::host {

// Live view of a Fujifilm camera in tether-shooting mode: standard PTP open capture, then the
// picture is read from the live view object 0x80000001 and released at once so that the camera
// can prepare the next one. Sends through the tether's session; main thread only.
class FujiLiveView final : public LiveViewSource {
public:
    static constexpr int kOpenTries = 15;
    static constexpr Milliseconds kOpenRetryDelay{200}; // between busy InitiateOpenCapture answers

    FujiLiveView(std::shared_ptr<PTPSession> ptp, Clock &clock = Clock::system());
    ~FujiLiveView() override;

    FujiLiveView(const FujiLiveView &) = delete;
    FujiLiveView &operator=(const FujiLiveView &) = delete;

    // The camera's device properties, from its DeviceInfo (set by the tether).
    const QSet<quint16> &props() const { return props_; }
    void setProps(QSet<quint16> props) { props_ = std::move(props); }

    // The transaction id of the InitiateOpenCapture the camera accepted; none while closed.
    std::optional<quint32> openCapture() const { return openCapture_; }

    void begin(ErrorCompletion completion) override;
    void frame(std::function<void(LiveViewFrame)> completion) override;
    void end(std::function<void()> completion) override;

    // One InitiateOpenCapture, retried while the camera answers busy, at most `tries` in all.
    void open(int tries, ErrorCompletion completion);

private:
    void pictureRead(quint16 code, const QByteArray &data, const std::function<void(LiveViewFrame)> &completion);

    std::shared_ptr<PTPSession> ptp_;
    MainQueue queue_;
    QSet<quint16> props_;
    std::optional<quint32> openCapture_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
