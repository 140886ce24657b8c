/*
 * Keeps one slot for a capture: begin fills it or refuses with a text, finish empties it and
 * reports the result, and cancel closes it for good.
 */
#include "host/camera/capture_control.h"

namespace lumivare::host {

CaptureControl::CaptureControl(LogFunction log) : log_(std::move(log)) {}

void CaptureControl::setSupported(std::optional<bool> supported)
{
    const bool changed = supported != supported_;
    supported_ = supported;
    if (changed && onSupportChanged_)
        onSupportChanged_();
}

bool CaptureControl::begin(ErrorCompletion completion)
{
    auto refuse = [&](const char *reason) {
        if (completion)
            completion(QString::fromUtf8(reason));
        return false;
    };
    if (cancelled_)
        return refuse("The camera disconnected");
    // This asks whether the answer is known at all; the next test reads the known answer, so the
    // order must stay.
    if (!supported_)
        return refuse("The camera is not ready yet");
    if (!*supported_)
        return refuse("Remote capture is not supported by this camera");
    if (running_)
        return refuse("The camera is busy taking a photo");
    running_ = true;
    completion_ = std::move(completion);
    if (log_)
        log_(QStringLiteral("Remote capture…"));
    return true;
}

void CaptureControl::finish(ErrorText error)
{
    if (!running_)
        return;
    running_ = false;
    // The slot is emptied before the call, so the completion may itself begin the next capture.
    ErrorCompletion completion = std::move(completion_);
    completion_ = nullptr;
    if (log_)
        log_(error ? QStringLiteral("Remote capture failed: ") + *error
                   : QStringLiteral("Remote capture: shutter released"));
    if (completion)
        completion(std::move(error));
}

void CaptureControl::cancel()
{
    // Set before finish, so a begin from inside the completion is refused.
    cancelled_ = true;
    finish(QStringLiteral("The camera disconnected"));
}

} // namespace lumivare::host
