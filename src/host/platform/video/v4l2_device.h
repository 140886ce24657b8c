#pragma once

#include "host/platform/video/capture_devices.h"
#include "host/platform/video/capture_format.h"
#include "host/platform/video/v4l2_cards.h"
#include "host/platform/video/v4l2_ioctl.h"

#include <functional>
#include <memory>
#include <vector>

namespace lumivare::host {

// One card opened through V4L2 and streaming into a few memory-mapped buffers. Used by one
// thread at a time; destroying it stops the stream and closes the node.
class V4l2Device {
public:
    // The driver's queue stays short, so a frame is never old when it is taken.
    static constexpr unsigned kBuffers = 4;

    struct Opened {
        std::unique_ptr<V4l2Device> device; // set when it streams
        CaptureFailure failure = CaptureFailure::none;
        QString detail; // the system's text
    };
    // Opens the node, picks the format (chooseCaptureFormat), maps the buffers and starts the
    // stream. EBUSY at any step means another program has the card.
    static Opened open(const V4l2Target &target);

    ~V4l2Device();
    V4l2Device(const V4l2Device &) = delete;
    V4l2Device &operator=(const V4l2Device &) = delete;

    int fd() const { return fd_.get(); }
    const QString &node() const { return node_; }
    ChosenFormat format() const { return format_; }

    // One look at the device without waiting.
    struct Read {
        enum class Kind { frame, nothing, ended } kind = Kind::nothing;
        CaptureEnd end = CaptureEnd::error;
        QString detail; // for an end: the system's text, empty when it gave none
    };
    // Takes the next filled buffer, if any, hands it to the handler (a buffer the driver marks
    // as damaged or empty is skipped), gives it back, and then drops every frame that came in
    // meanwhile.
    Read readFrame(const std::function<void(const CaptureFrame &)> &handler);

    // The node has disappeared (a card unplugged while nothing was read).
    bool nodeGone() const;

private:
    struct Buffer {
        void *start = nullptr;
        size_t length = 0;
    };

    V4l2Device() = default;
    bool requeue(v4l2_buffer &buffer, Read &read);

    FileDescriptor fd_;
    QString node_;
    ChosenFormat format_;
    int bytesPerLine_ = 0;
    std::vector<Buffer> buffers_;
    bool streaming_ = false;
};

} // namespace lumivare::host
