/*
 * Implements capture for a machine without cards: no inputs, and a start that fails through the
 * queue, so the completion runs after start has returned.
 */
#include "host/camera/bridge/hdmi_capture.h"

namespace lumivare::host {

NoCaptureCards::NoCaptureCards(Clock &clock) : queue_(clock) {}

QList<VideoInput> NoCaptureCards::inputs()
{
    return {};
}

void NoCaptureCards::start(const QString &, double, ErrorCompletion completion)
{
    queue_.after(0, [completion = std::move(completion)] {
        if (completion)
            completion(QStringLiteral("The capture card is not connected"));
    });
}

void NoCaptureCards::stop() {}

} // namespace lumivare::host
