#pragma once

#include "host/camera/completions.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace lumivare::host {

// The answer of one live view picture request.
struct LiveViewFrame {
    enum class Kind { jpeg, failed, notReady };

    static LiveViewFrame jpeg(QByteArray bytes) { return {Kind::jpeg, std::move(bytes), {}}; }
    static LiveViewFrame failed(QString text) { return {Kind::failed, {}, std::move(text)}; }
    static LiveViewFrame notReady() { return {Kind::notReady, {}, {}}; }

    Kind kind = Kind::notReady;
    QByteArray bytes; // jpeg: one complete picture, start-of-image to end-of-image marker
    QString text;     // failed: why this request failed
};

// A maker's way of getting live view pictures from its camera. Every completion is called once,
// on the main thread; one that waits for a camera answer is never called once the tether's PTP
// session is gone.
class LiveViewSource {
public:
    virtual ~LiveViewSource() = default;

    // Puts the camera into live view; none means ready, else the reason it failed.
    virtual void begin(ErrorCompletion completion) = 0;
    // Asks the camera for one picture.
    virtual void frame(std::function<void(LiveViewFrame)> completion) = 0;
    // Takes the camera out of live view.
    virtual void end(std::function<void()> completion) = 0;
};

} // namespace lumivare::host
