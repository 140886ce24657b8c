#pragma once

#include "host/camera/bridge/hdmi_capture.h"
#include "host/platform/video/capture_devices.h"

#include <QObject>

#include <map>
#include <memory>

namespace lumivare::host {

// HDMI capture cards as live view on the capture-device layer (V4L2 on the machine, a simulated
// device in tests). The layer's capture thread runs the frame intake: a frame is dropped while
// one encoded frame still waits for the main thread, and within 1/30 s of the last accepted one
// by the frame's own timestamp; an accepted frame's time counts even when it cannot be encoded.
// The main thread hands the JPEG on only while that capture still runs.
//
// `start` stops the running capture first; its completion always comes later, on the main
// thread. The stop callback is called once when the card is unplugged or its stream fails,
// never for `stop`. Main thread only.
class V4l2Capture final : public HdmiCapture {
public:
    explicit V4l2Capture(std::shared_ptr<CaptureDevices> devices);
    ~V4l2Capture() override;

    V4l2Capture(const V4l2Capture &) = delete;
    V4l2Capture &operator=(const V4l2Capture &) = delete;

    QList<VideoInput> inputs() override;
    void start(const QString &id, double aspect, ErrorCompletion completion) override;
    void stop() override;

    // The texts of the failures.
    static QString openFailureText(CaptureFailure failure, const QString &detail);
    static QString endText(CaptureEnd end, const QString &detail);

    struct Session; // shared with the capture thread
    class MainThread;

private:
    void opened(quint64 generation, CaptureFailure failure, const QString &detail);
    void deliver(quint64 generation, const QByteArray &jpeg);
    void ended(quint64 generation, CaptureEnd end, const QString &detail);

    std::shared_ptr<CaptureDevices> devices_;
    std::shared_ptr<MainThread> mainThread_;
    quint64 generation_ = 0;
    std::shared_ptr<Session> session_; // the running capture
    std::unique_ptr<CaptureStream> stream_;
    std::map<quint64, ErrorCompletion> completions_; // of the starts not answered yet
};

} // namespace lumivare::host
