/*
 * Keeps the plugged devices by id and reports arrivals and departures to a single listener through
 * queue_. Until start() is called nothing is reported; start() then announces all devices already
 * present. open() looks up the id and lets the camera decide on the claim.
 */
#include "fakes/simulated_usb_bus.h"

namespace lumivare::testing {

SimulatedUsbBus::SimulatedUsbBus(Clock &clock) : queue_(clock) {}

SimulatedUsbBus::~SimulatedUsbBus() = default;

QString SimulatedUsbBus::plug(std::shared_ptr<SimulatedUsbCamera> camera)
{
    host::UsbDeviceSummary summary;
    // The first number can repeat after an unplug, but the address after the @ keeps growing, so a
    // replugged camera gets a new id.
    summary.id = QStringLiteral("1-%1@%2").arg(devices_.size() + 1).arg(nextAddress_++);
    summary.vendorId = camera->personality().vendorId;
    summary.productId = camera->personality().productId;
    summary.manufacturer = camera->personality().manufacturer;
    summary.product = camera->personality().product;
    summary.stillImage = true;
    const QString id = summary.id;
    // The callback captures this, so the bus must still exist whenever the camera uses it.
    camera->pluggedIn([this, id] { unplug(id); });
    devices_[summary.id] = Device{summary, std::move(camera)};
    announce(summary);
    return summary.id;
}

QString SimulatedUsbBus::plugOther(quint16 vendorId, quint16 productId, const QString &product)
{
    host::UsbDeviceSummary summary;
    summary.id = QStringLiteral("1-%1@%2").arg(devices_.size() + 1).arg(nextAddress_++);
    summary.vendorId = vendorId;
    summary.productId = productId;
    summary.product = product;
    devices_[summary.id] = Device{summary, nullptr};
    announce(summary);
    return summary.id;
}

void SimulatedUsbBus::announce(const host::UsbDeviceSummary &summary)
{
    if (!started_)
        return; // reported when the bus starts
    // The summary is copied, since the device may be unplugged before the task runs.
    queue_.after(0, [this, summary] {
        if (listener_.arrived)
            listener_.arrived(summary);
    });
}

void SimulatedUsbBus::unplug(const QString &id)
{
    const auto it = devices_.find(id);
    if (it == devices_.end())
        return;
    // Told before the erase, which may drop the last reference to the camera.
    if (it->second.camera)
        it->second.camera->unplug();
    devices_.erase(it);
    if (!started_)
        return;
    queue_.after(0, [this, id] {
        if (listener_.left)
            listener_.left(id);
    });
}

void SimulatedUsbBus::start(Listener listener)
{
    listener_ = std::move(listener);
    // Must be set before the loop, because announce() returns early while it is false.
    started_ = true;
    for (const auto &[id, device] : devices_)
        announce(device.summary);
}

host::UsbOpenResult SimulatedUsbBus::open(const QString &id)
{
    const auto it = devices_.find(id);
    if (it == devices_.end()) {
        host::UsbOpenResult result;
        result.failure = host::UsbOpenFailure::gone;
        return result;
    }
    // Devices from plugOther() have no camera behind them: they are present but cannot be claimed,
    // unlike an unknown id, which is gone.
    if (!it->second.camera) {
        host::UsbOpenResult result;
        result.failure = host::UsbOpenFailure::noInterface;
        return result;
    }
    return it->second.camera->claim();
}

} // namespace lumivare::testing
