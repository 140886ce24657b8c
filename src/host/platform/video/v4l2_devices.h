#pragma once

#include "host/platform/video/capture_devices.h"

#include <chrono>
#include <memory>

namespace lumivare::host {

// The machine's capture cards through V4L2. Every open card is read, and opened and closed, on
// one capture thread of this object's own, in the order the calls came, so a card closed and
// opened again is free by the time it is opened; the calling thread never waits on a device.
// The thread ends, closing what is still open, once the object and the streams it opened are
// gone.
class V4l2Devices final : public CaptureDevices {
public:
    // How often a card that sends nothing is looked for, to notice it went away.
    static constexpr std::chrono::milliseconds kPresenceCheck{1000};

    V4l2Devices();
    ~V4l2Devices() override;

    V4l2Devices(const V4l2Devices &) = delete;
    V4l2Devices &operator=(const V4l2Devices &) = delete;

    QList<CaptureCard> cards() override;
    std::unique_ptr<CaptureStream> open(const QString &id, CaptureHandlers handlers) override;

    class CaptureThread;

private:
    std::shared_ptr<CaptureThread> thread_;
};

} // namespace lumivare::host
