#pragma once

#include "fakes/simulated_usb_camera.h"
#include "host/camera/main_queue.h"
#include "host/platform/usb/usb_bus.h"

#include <QString>

#include <map>
#include <memory>

namespace lumivare::testing {

// A USB bus for the tests: simulated cameras (and other devices) are plugged in and pulled out,
// and the bus reports it like hot-plug does, on the clock (after 0 ms).
class SimulatedUsbBus final : public host::UsbBus {
public:
    explicit SimulatedUsbBus(Clock &clock);
    ~SimulatedUsbBus() override;

    // Answers the device's id on the bus.
    QString plug(std::shared_ptr<SimulatedUsbCamera> camera);
    // A device without a still-image interface (a keyboard, a card reader).
    QString plugOther(quint16 vendorId, quint16 productId, const QString &product);
    void unplug(const QString &id);

    void start(Listener listener) override;
    host::UsbOpenResult open(const QString &id) override;

    bool started() const { return started_; }

private:
    struct Device {
        host::UsbDeviceSummary summary;
        std::shared_ptr<SimulatedUsbCamera> camera;
    };

    void announce(const host::UsbDeviceSummary &summary);

    host::MainQueue queue_;
    Listener listener_;
    bool started_ = false;
    int nextAddress_ = 2;
    std::map<QString, Device> devices_;
};

} // namespace lumivare::testing
