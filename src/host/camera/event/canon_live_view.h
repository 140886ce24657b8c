#pragma once

#include "host/camera/live_view_source.h"
#include "host/camera/ptp_session.h"

#include "base/clock.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// The data of a Canon property set (0x9110): 32-bit size 12, property code and value.
QByteArray canonSetRecord(quint32 code, quint32 value);

// Live view of a Canon EOS camera: puts the viewfinder into its remote mode and its picture out
// to the computer, reads one viewfinder buffer per picture and cuts the JPEG out of it, keeps the
// camera awake while pictures are asked for, and puts the output device back at the end.
// Sends through the tether's session, so its requests queue with the tether's own commands.
// Main thread only.
class CanonLiveView final : public LiveViewSource {
public:
    static constexpr Milliseconds kKeepAwake{10000};
    static constexpr quint32 kViewFinderRequest = 0x00200000;

    // hasOp answers whether the camera lists an operation; prop the last value of a property the
    // camera reported in its events (both false or none once the tether is gone).
    CanonLiveView(std::shared_ptr<PTPSession> ptp, std::function<bool(quint16)> hasOp,
                  std::function<std::optional<quint32>(quint32)> prop, Clock &clock = Clock::system());
    ~CanonLiveView() override;

    CanonLiveView(const CanonLiveView &) = delete;
    CanonLiveView &operator=(const CanonLiveView &) = delete;

    void begin(ErrorCompletion completion) override;
    void frame(std::function<void(LiveViewFrame)> completion) override;
    void end(std::function<void()> completion) override;

    // Sets a camera property through the size/code/value record; hands on the response code.
    void set(quint32 code, quint32 value, std::function<void(quint16)> completion);

    // The output device value end writes back; none when begin did not change it.
    std::optional<quint32> restoreOutput() const { return restoreOutput_; }

private:
    void setOutputDevice(ErrorCompletion completion);

    std::shared_ptr<PTPSession> ptp_;
    std::function<bool(quint16)> hasOp_;
    std::function<std::optional<quint32>(quint32)> prop_;
    Clock &clock_;
    std::optional<quint32> restoreOutput_;
    QDateTime lastKeepAlive_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
