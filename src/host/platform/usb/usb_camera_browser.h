#pragma once

#include "host/camera/completions.h"
#include "host/platform/usb/usb_bus.h"
#include "host/platform/usb/usb_camera.h"

#include <QList>

#include <functional>
#include <memory>

namespace lumivare::host {

// Watches the bus for cameras: every device with a still-image interface becomes a UsbCamera
// when it arrives (with its vendor id and name) and is reported gone when it leaves. Devices of
// other kinds are passed over without a word; which makers to serve is the caller's choice.
// Main thread only.
class UsbCameraBrowser {
public:
    struct Listener {
        std::function<void(const std::shared_ptr<UsbCamera> &)> added;
        // The camera is already unplugged (its pending work answered) when this is called.
        std::function<void(const std::shared_ptr<UsbCamera> &)> removed;
    };

    UsbCameraBrowser(std::shared_ptr<UsbBus> bus, Clock &clock, LogFunction log);
    ~UsbCameraBrowser();

    UsbCameraBrowser(const UsbCameraBrowser &) = delete;
    UsbCameraBrowser &operator=(const UsbCameraBrowser &) = delete;

    // Starts watching; a second call does nothing.
    void start(Listener listener);
    bool started() const { return started_; }

    const QList<std::shared_ptr<UsbCamera>> &cameras() const { return cameras_; }

private:
    void arrived(const UsbDeviceSummary &device);
    void left(const QString &id);

    std::shared_ptr<UsbBus> bus_;
    Clock &clock_;
    LogFunction log_;
    Listener listener_;
    bool started_ = false;
    QList<std::shared_ptr<UsbCamera>> cameras_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
