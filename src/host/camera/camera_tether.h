#pragma once

#include "host/camera/capture_control.h"
#include "host/camera/completions.h"
#include "host/camera/live_view_loop.h"

#include <QByteArray>

namespace lumivare::host {

// How the camera bridge drives a maker's tether without knowing the maker. A stopped tether is
// never started again; the bridge makes a new one.
class CameraTether {
public:
    virtual ~CameraTether() = default;

    // Begins working with the camera: sessions, handshakes, timers.
    virtual void start() = 0;
    // Ends all work: timers, pending requests, live view; cancels the capture control
    // (stopSharedPieces does the shared part).
    virtual void stop() = 0;
    // One PTP event from the camera; a tether may ignore events.
    virtual void ptpEvent(const QByteArray &event) = 0;
    // The tether's live view loop, one for its whole life.
    virtual LiveViewLoop &liveView() = 0;
    // The tether's capture control, one for its whole life.
    virtual CaptureControl &shutter() = 0;
    // Takes one photo on command; the completion gets none once the shutter was released.
    virtual void trigger(ErrorCompletion completion) = 0;

protected:
    // What every stop does to the shared pieces: live view ends for good without camera
    // traffic, no capture is accepted any more, and one under way ends with
    // "The camera disconnected".
    void stopSharedPieces();
};

} // namespace lumivare::host
