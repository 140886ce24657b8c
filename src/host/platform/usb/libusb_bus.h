#pragma once

#include "host/camera/completions.h"
#include "host/platform/usb/usb_bus.h"

#include <map>
#include <memory>

struct libusb_device;

namespace lumivare::host {

class LibusbContext;

// The machine's USB devices through libusb-1.0: hot-plug notices where libusb has them, else
// (no hot-plug, or libusb cannot start yet, as in many containers) a look at the device list
// every two seconds, announced by one log line. Main thread only.
class LibusbBus final : public UsbBus {
public:
    static constexpr Milliseconds kPollInterval{2000};

    LibusbBus(Clock &clock, LogFunction log);
    ~LibusbBus() override;

    void start(Listener listener) override;
    UsbOpenResult open(const QString &id) override;

    bool polling() const { return pollTimer_ != nullptr; }

private:
    struct Known {
        libusb_device *device = nullptr; // one reference held
        UsbDeviceSummary summary;
    };

    void startPolling(const QString &why);
    void poll();
    void arrived(libusb_device *device); // takes over one reference
    void left(libusb_device *device);    // takes over one reference
    void forget(const QString &id);

    Clock &clock_;
    LogFunction log_;
    Listener listener_;
    std::shared_ptr<LibusbContext> context_;
    std::unique_ptr<Timer> pollTimer_;
    std::unique_ptr<Timer> firstPoll_;
    std::map<QString, Known> devices_;
    bool started_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Reads the summary of a device from its descriptors (no bus traffic) and its strings from
// sysfs, where the kernel keeps them; the id is bus, port path and address ("1-2.3@7").
UsbDeviceSummary describeLibusbDevice(libusb_device *device);
QString libusbDeviceId(libusb_device *device);

} // namespace lumivare::host
