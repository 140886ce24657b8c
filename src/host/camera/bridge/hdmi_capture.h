#pragma once

#include "host/camera/completions.h"
#include "host/camera/main_queue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace lumivare::host {

// One external video capture device.
struct VideoInput {
    QString id;   // stable while the device stays plugged in
    QString name; // for the user
};

// HDMI capture cards as live view: the bridge lists them for `videoInputs`, opens one for
// `startHdmi` and stops it for `stopHdmi`, and turns the frames and stops into its "hdmi" events.
// Main thread only.
class HdmiCapture {
public:
    virtual ~HdmiCapture() = default;

    // The capture devices, in the order the system gives them; empty when there is none.
    virtual QList<VideoInput> inputs() = 0;
    // Opens the input as live view, replacing any running one. Frames are cropped to the aspect
    // (width over height; 0, negative or not a number stand for 1.5). The completion gets none
    // once the capture started, else the reason; always later, on the main thread.
    virtual void start(const QString &id, double aspect, ErrorCompletion completion) = 0;
    // Ends the running capture, if any; never calls the stop callback.
    virtual void stop() = 0;

    // Each frame, one complete JPEG picture.
    void setOnFrame(std::function<void(const QByteArray &)> callback) { onFrame_ = std::move(callback); }
    // The capture ended by itself (the card was unplugged, the device failed), with the reason.
    void setOnStopped(std::function<void(const QString &)> callback) { onStopped_ = std::move(callback); }

protected:
    std::function<void(const QByteArray &)> onFrame_;
    std::function<void(const QString &)> onStopped_;
};

// The capture of a machine without capture-card support: it lists no input and every start
// answers "The capture card is not connected".
class NoCaptureCards final : public HdmiCapture {
public:
    explicit NoCaptureCards(Clock &clock = Clock::system());

    QList<VideoInput> inputs() override;
    void start(const QString &id, double aspect, ErrorCompletion completion) override;
    void stop() override;

private:
    MainQueue queue_;
};

} // namespace lumivare::host
