/*
 * Turns the bus's arrival and departure reports into a list of cameras, one for each device id.
 * The list is changed before the listener hears of it, so a callback that reads the list sees the
 * new state. The bus is shared and can outlive the browser, so its callbacks hold a weak token and
 * do nothing once the browser is gone.
 */
#include "host/platform/usb/usb_camera_browser.h"

#include <algorithm>

namespace lumivare::host {

UsbCameraBrowser::UsbCameraBrowser(std::shared_ptr<UsbBus> bus, Clock &clock, LogFunction log)
    : bus_(std::move(bus)), clock_(clock), log_(std::move(log))
{
}

UsbCameraBrowser::~UsbCameraBrowser() = default;

void UsbCameraBrowser::start(Listener listener)
{
    if (started_)
        return;
    started_ = true;
    // Stored before the bus starts, so that devices announced during its start reach the listener.
    listener_ = std::move(listener);
    std::weak_ptr<char> alive = alive_;
    bus_->start(UsbBus::Listener{
        [this, alive](const UsbDeviceSummary &device) {
            if (!alive.expired())
                arrived(device);
        },
        [this, alive](const QString &id) {
            if (!alive.expired())
                left(id);
        },
    });
}

void UsbCameraBrowser::arrived(const UsbDeviceSummary &device)
{
    if (!device.stillImage)
        return;
    const bool known = std::any_of(cameras_.cbegin(), cameras_.cend(),
                                   [&](const std::shared_ptr<UsbCamera> &camera) { return camera->id() == device.id; });
    if (known)
        return; // a device can be announced twice while the bus starts
    auto camera = std::make_shared<UsbCamera>(device, bus_, clock_, log_);
    cameras_.append(camera);
    if (listener_.added)
        listener_.added(camera);
}

void UsbCameraBrowser::left(const QString &id)
{
    const auto it = std::find_if(cameras_.begin(), cameras_.end(),
                                 [&](const std::shared_ptr<UsbCamera> &camera) { return camera->id() == id; });
    if (it == cameras_.end())
        return;
    // Keeps the camera alive past the erase, which invalidates the iterator.
    std::shared_ptr<UsbCamera> camera = *it;
    cameras_.erase(it);
    camera->unplugged();
    if (listener_.removed)
        listener_.removed(camera);
}

} // namespace lumivare::host
