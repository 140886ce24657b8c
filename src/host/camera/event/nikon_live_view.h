#pragma once

#include "host/camera/live_view_source.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_session.h"

#include <functional>
#include <memory>

namespace lumivare::host {

// Live view of a Nikon camera: checks that the camera allows it, starts it and waits until the
// camera is ready, then reads one live view buffer per picture and cuts the JPEG out of it.
// The first picture after every start is dropped. Sends through the tether's session, so its
// requests queue with the tether's own commands. Main thread only.
class NikonLiveView final : public LiveViewSource {
public:
    static constexpr int kReadyTries = 100;           // DeviceReady re-asks after the first
    static constexpr Milliseconds kReadyInterval{20}; // between two of them

    // hasProp answers whether the camera lists a device property (false once the tether is gone).
    NikonLiveView(std::shared_ptr<PTPSession> ptp, std::function<bool(quint16)> hasProp,
                  Clock &clock = Clock::system());
    ~NikonLiveView() override;

    NikonLiveView(const NikonLiveView &) = delete;
    NikonLiveView &operator=(const NikonLiveView &) = delete;

    void begin(ErrorCompletion completion) override;
    void frame(std::function<void(LiveViewFrame)> completion) override;
    void end(std::function<void()> completion) override;

    // StartLiveView and the wait for the camera to be ready.
    void startLiveView(ErrorCompletion completion);
    // Asks DeviceReady until the camera is no longer busy, at most tries more times; hands on the
    // last code (0x2001 for ready).
    void waitReady(int tries, std::function<void(quint16)> completion);

    bool skipNext() const { return skipNext_; }

private:
    using Reply = std::function<void(quint16 code, const QByteArray &data)>;
    // Sends through the session; the reply runs only while this source exists.
    void send(quint16 opcode, const QList<quint32> &parameters, Reply reply);
    void checkProhibitions(ErrorCompletion completion);

    std::shared_ptr<PTPSession> ptp_;
    std::function<bool(quint16)> hasProp_;
    bool skipNext_ = false;
    MainQueue queue_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
