#pragma once

#include "host/camera/completions.h"

#include <functional>
#include <optional>

namespace lumivare::host {

// One remote capture at a time for a tether, with the standard refusals and log lines.
//
// A tether's trigger calls begin with its caller's completion; when begin answers false the
// completion has already been told why. When it answers true the tether sends its maker's
// capture commands and calls finish once the shutter was released (none) or the capture failed.
// Main thread only.
class CaptureControl {
public:
    explicit CaptureControl(LogFunction log);

    // Whether the camera can shoot on command; none while the tether does not know yet.
    std::optional<bool> supported() const { return supported_; }
    void setSupported(std::optional<bool> supported);

    // Called after supported changed (set by the bridge).
    void setOnSupportChanged(std::function<void()> callback) { onSupportChanged_ = std::move(callback); }

    bool running() const { return running_; }
    bool cancelled() const { return cancelled_; }

    // True when the capture may go ahead; else the completion has been called with the reason,
    // before begin returns.
    bool begin(ErrorCompletion completion);

    // Ends the capture under way; ignored when none runs, so a late camera answer after a stop
    // cannot call a completion twice.
    void finish(ErrorText error);

    // The tether stopped: no capture is accepted any more, and one under way ends with
    // "The camera disconnected".
    void cancel();

private:
    std::optional<bool> supported_;
    std::function<void()> onSupportChanged_;
    bool running_ = false;
    ErrorCompletion completion_;
    bool cancelled_ = false;
    LogFunction log_;
};

} // namespace lumivare::host
