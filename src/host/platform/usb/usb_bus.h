#pragma once

#include "host/platform/usb/usb_endpoints.h"

#include <QString>

#include <functional>
#include <memory>

namespace lumivare::host {

// What is known of a plugged-in USB device without talking to it.
struct UsbDeviceSummary {
    QString id; // unique while the device stays plugged in (bus, ports and address)
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString manufacturer; // the device's own strings; empty when it gives none
    QString product;
    bool stillImage = false; // it has a still-image interface (class 6, subclass 1, protocol 1)
};

// Why a device could not be opened.
enum class UsbOpenFailure {
    none,
    gone,         // unplugged meanwhile
    noPermission, // the device node is not ours to open (the udev rule is missing)
    inUse,        // another program holds the still-image interface
    noInterface,  // no usable still-image interface with bulk and interrupt endpoints
    other,
};

struct UsbOpenResult {
    std::unique_ptr<UsbEndpoints> endpoints; // set on success
    UsbOpenFailure failure = UsbOpenFailure::none;
    QString detail; // the system's words, for the log
};

// The machine's USB devices: arrivals and removals, and opening a device's still-image
// interface. Notices arrive on the main thread and never from inside start; the devices present
// at the start arrive first.
class UsbBus {
public:
    struct Listener {
        std::function<void(const UsbDeviceSummary &)> arrived;
        std::function<void(const QString &id)> left;
    };

    virtual ~UsbBus() = default;

    virtual void start(Listener listener) = 0;
    // Opens the device and claims its still-image interface. Quick: no transfer on the bus.
    virtual UsbOpenResult open(const QString &id) = 0;
};

} // namespace lumivare::host
