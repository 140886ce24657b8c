/*
 * Keeps a map of the connected USB devices, tells a listener when one comes or goes, and opens a
 * still-image camera by its id. start chooses between hot-plug notices and a poll timer; both
 * routes meet in arrived, which adds an entry, and forget, which removes one. Each entry holds one
 * libusb reference, given back by forget or the destructor. The listener may destroy the bus from
 * within a call, so a weak pointer to alive_ is checked before members are used again.
 */
#include "host/platform/usb/libusb_bus.h"

#include "host/platform/usb/libusb_context.h"
#include "host/platform/usb/still_image_codes.h"

#include <QFile>
#include <QStringList>

#include <libusb.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace lumivare::host {

namespace {

bool isStillImage(const libusb_interface_descriptor &setting)
{
    return setting.bInterfaceClass == stillImage::InterfaceClass &&
           setting.bInterfaceSubClass == stillImage::InterfaceSubClass &&
           setting.bInterfaceProtocol == stillImage::InterfaceProtocol;
}

// The active configuration, else the first one; freed by the caller.
libusb_config_descriptor *configOf(libusb_device *device)
{
    libusb_config_descriptor *config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) == LIBUSB_SUCCESS)
        return config;
    // A device that has not been configured has no active configuration, but its descriptors can
    // still be read by index.
    if (libusb_get_config_descriptor(device, 0, &config) == LIBUSB_SUCCESS)
        return config;
    return nullptr;
}

// Frees the descriptor on every way out of a scope; null is allowed. Pointers to interfaces and
// endpoints lead into that memory, so callers copy out the numbers they want to keep.
struct ConfigHolder {
    libusb_config_descriptor *config;
    ~ConfigHolder()
    {
        if (config)
            libusb_free_config_descriptor(config);
    }
};

// The kernel's directory name for a device: the bus, a dash, and the port numbers joined by dots.
// Bus 1 with ports 2 and 3 gives "1-2.3". A root hub has no port path and gives an empty name.
QString sysfsName(libusb_device *device)
{
    uint8_t ports[8];
    const int count = libusb_get_port_numbers(device, ports, int(sizeof ports));
    if (count <= 0)
        return QString();
    QStringList path;
    for (int i = 0; i < count; ++i)
        path << QString::number(ports[i]);
    return QString::number(libusb_get_bus_number(device)) + QLatin1Char('-') + path.join(QLatin1Char('.'));
}

// A missing name, a missing attribute and an unreadable file all give an empty string, so a caller
// cannot tell them apart.
QString sysfsString(const QString &name, const char *attribute)
{
    if (name.isEmpty())
        return QString();
    QFile file(QStringLiteral("/sys/bus/usb/devices/") + name + QLatin1Char('/') + QLatin1String(attribute));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(256)).trimmed();
}

// The still-image interface of alternate setting 0 with its three endpoints.
std::optional<LibusbEndpoints::Layout> layoutOf(libusb_device *device)
{
    ConfigHolder holder{configOf(device)};
    if (!holder.config)
        return std::nullopt;
    for (int i = 0; i < holder.config->bNumInterfaces; ++i) {
        const libusb_interface &interface = holder.config->interface[i];
        // Only setting 0 counts, because open claims the interface without selecting another
        // setting.
        if (interface.num_altsetting < 1 || !isStillImage(interface.altsetting[0]))
            continue;
        const libusb_interface_descriptor &setting = interface.altsetting[0];
        LibusbEndpoints::Layout layout;
        layout.interfaceNumber = setting.bInterfaceNumber;
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor &endpoint = setting.endpoint[e];
            const int type = endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
            const bool in = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
            // The low 11 bits hold the packet size; the bits above them have another meaning on
            // high-speed endpoints. 0x0200 gives 512, and a size of 0 is raised to 1.
            const int packet = std::max(1, endpoint.wMaxPacketSize & 0x7FF);
            if (type == LIBUSB_TRANSFER_TYPE_BULK && in) {
                layout.bulkIn = endpoint.bEndpointAddress;
                layout.bulkInPacket = packet;
            } else if (type == LIBUSB_TRANSFER_TYPE_BULK) {
                layout.bulkOut = endpoint.bEndpointAddress;
                layout.bulkOutPacket = packet;
            } else if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT && in) {
                layout.interruptIn = endpoint.bEndpointAddress;
                layout.interruptPacket = packet;
            }
        }
        // Address 0 belongs to the control pipe, so 0 can stand for "not found" here. An interface
        // that lacks one of the three is passed over and the search goes on.
        if (layout.bulkIn != 0 && layout.bulkOut != 0 && layout.interruptIn != 0)
            return layout;
    }
    return std::nullopt;
}

UsbOpenFailure failureOf(int code)
{
    switch (code) {
    case LIBUSB_ERROR_ACCESS:
        return UsbOpenFailure::noPermission;
    case LIBUSB_ERROR_BUSY:
        return UsbOpenFailure::inUse;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
        return UsbOpenFailure::gone;
    default:
        return UsbOpenFailure::other;
    }
}

} // namespace

// The address is part of the id because a device plugged into the same port again usually gets a
// new one, and then counts as another device. Without a port path the bus number stands in, as in
// "1@1".
QString libusbDeviceId(libusb_device *device)
{
    const QString name = sysfsName(device);
    return (name.isEmpty() ? QString::number(libusb_get_bus_number(device)) : name) + QLatin1Char('@') +
           QString::number(libusb_get_device_address(device));
}

UsbDeviceSummary describeLibusbDevice(libusb_device *device)
{
    UsbDeviceSummary summary;
    const QString name = sysfsName(device);
    summary.id = libusbDeviceId(device);
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) == LIBUSB_SUCCESS) {
        summary.vendorId = descriptor.idVendor;
        summary.productId = descriptor.idProduct;
    }
    summary.manufacturer = sysfsString(name, "manufacturer");
    summary.product = sysfsString(name, "product");
    ConfigHolder holder{configOf(device)};
    if (holder.config) {
        for (int i = 0; i < holder.config->bNumInterfaces && !summary.stillImage; ++i) {
            const libusb_interface &interface = holder.config->interface[i];
            // Any alternate setting is enough here, while open needs setting 0 with all three
            // endpoints. A summary marked as still image can therefore still end in noInterface.
            for (int a = 0; a < interface.num_altsetting; ++a)
                summary.stillImage = summary.stillImage || isStillImage(interface.altsetting[a]);
        }
    }
    return summary;
}

LibusbBus::LibusbBus(Clock &clock, LogFunction log) : clock_(clock), log_(std::move(log)) {}

LibusbBus::~LibusbBus()
{
    // Goes first: notices and timer ticks that run later see the weak pointer expired and leave
    // the members alone.
    alive_.reset();
    pollTimer_.reset();
    firstPoll_.reset();
    // Opened endpoints share the context and can keep it alive after the bus, so the notices must
    // be stopped here and not left to the context's destructor.
    if (context_)
        context_->stopHotplug();
    for (auto &[id, known] : devices_)
        libusb_unref_device(known.device);
    devices_.clear();
}

void LibusbBus::start(Listener listener)
{
    if (started_)
        return;
    started_ = true;
    listener_ = std::move(listener);
    QString error;
    context_ = LibusbContext::create(&error);
    if (!context_) {
        startPolling(QStringLiteral("USB: libusb cannot start (%1)").arg(error));
        return;
    }
    std::weak_ptr<char> alive = alive_;
    const bool watching = context_->watchHotplug(
        [this, alive](libusb_device *device, bool arrival) {
            if (alive.expired()) {
                // Every notice brings a reference, which has to be given back even when nobody is
                // left to hear of it.
                libusb_unref_device(device);
                return;
            }
            if (arrival)
                arrived(device);
            else
                left(device);
        },
        &error);
    if (!watching)
        startPolling(QStringLiteral("USB: no hot-plug notices (%1)").arg(error));
}

void LibusbBus::startPolling(const QString &why)
{
    log_(why + QStringLiteral("; looking for cameras every %1 s instead").arg(kPollInterval.count() / 1000));
    std::weak_ptr<char> alive = alive_;
    auto tick = [this, alive] {
        if (!alive.expired())
            poll();
    };
    // The first look is due at once; the periodic timer alone would leave connected cameras unseen
    // for the first 2 s.
    firstPoll_ = clock_.singleShot(Milliseconds(0), tick);
    pollTimer_ = clock_.periodic(kPollInterval, tick);
}

void LibusbBus::poll()
{
    if (!context_) {
        context_ = LibusbContext::create(nullptr); // quietly: the one line has been logged
        if (!context_)
            return;
    }
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context_->raw(), &list);
    // A failed listing says nothing about the devices, so the known ones stay and none is reported
    // as gone.
    if (count < 0)
        return;
    std::set<QString> present;
    std::vector<libusb_device *> fresh;
    for (ssize_t i = 0; i < count; ++i) {
        const QString id = libusbDeviceId(list[i]);
        present.insert(id);
        // This extra reference keeps a new device valid beyond the list, whose own references are
        // dropped when it is freed with 1 as its second argument.
        if (devices_.find(id) == devices_.end())
            fresh.push_back(libusb_ref_device(list[i]));
    }
    libusb_free_device_list(list, 1);

    // The ids are collected first because forget erases from the map walked here. Departures are
    // announced before arrivals, so a camera plugged in again between two looks leaves under its
    // old id before it arrives under the new one.
    std::vector<QString> gone;
    for (const auto &[id, known] : devices_)
        if (present.find(id) == present.end())
            gone.push_back(id);
    std::weak_ptr<char> alive = alive_;
    for (const QString &id : gone) {
        forget(id);
        if (alive.expired())
            return;
    }
    for (libusb_device *device : fresh) {
        // Once the listener has destroyed the bus, the loop goes on only to give back the
        // remaining references.
        if (alive.expired()) {
            libusb_unref_device(device);
            continue;
        }
        arrived(device);
    }
}

void LibusbBus::arrived(libusb_device *device)
{
    const UsbDeviceSummary summary = describeLibusbDevice(device);
    if (devices_.find(summary.id) != devices_.end()) {
        libusb_unref_device(device); // announced twice while hot-plug started
        return;
    }
    // Stored before the listener is told, so that it can open the device from within the call.
    devices_[summary.id] = Known{device, summary};
    if (listener_.arrived)
        listener_.arrived(summary);
}

// The notice carries a device and no id, so the entry is found by its pointer, which stays the
// same while the map holds a reference. Two references go back: the notice's here and the map's in
// forget.
void LibusbBus::left(libusb_device *device)
{
    QString id;
    for (const auto &[key, known] : devices_)
        if (known.device == device)
            id = key;
    libusb_unref_device(device);
    if (!id.isEmpty())
        forget(id);
}

// id must not refer to the key inside the map: erase destroys that key, and the listener is given
// id afterwards. The entry is already gone by then, so opening the id from within the listener
// answers gone.
void LibusbBus::forget(const QString &id)
{
    const auto it = devices_.find(id);
    if (it == devices_.end())
        return;
    libusb_unref_device(it->second.device);
    devices_.erase(it);
    if (listener_.left)
        listener_.left(id);
}

UsbOpenResult LibusbBus::open(const QString &id)
{
    UsbOpenResult result;
    const auto it = devices_.find(id);
    if (it == devices_.end() || !context_) {
        result.failure = UsbOpenFailure::gone;
        result.detail = QStringLiteral("the device is not connected");
        return result;
    }
    const std::optional<LibusbEndpoints::Layout> layout = layoutOf(it->second.device);
    if (!layout) {
        result.failure = UsbOpenFailure::noInterface;
        result.detail = QStringLiteral("no still-image interface with bulk and interrupt endpoints");
        return result;
    }
    libusb_device_handle *handle = nullptr;
    int code = libusb_open(it->second.device, &handle);
    if (code != LIBUSB_SUCCESS) {
        result.failure = failureOf(code);
        result.detail = libusbErrorText(code);
        return result;
    }
    libusb_set_auto_detach_kernel_driver(handle, 1); // not every platform has it; no harm then
    code = libusb_claim_interface(handle, layout->interfaceNumber);
    if (code != LIBUSB_SUCCESS) {
        // The handle still belongs to this function, so a failed claim has to close it.
        libusb_close(handle);
        result.failure = failureOf(code);
        result.detail = libusbErrorText(code);
        return result;
    }
    // From here on the endpoints own the handle and the claimed interface. They also share the
    // context and can outlive the bus.
    result.endpoints = std::make_unique<LibusbEndpoints>(context_, handle, *layout);
    return result;
}

} // namespace lumivare::host
