#pragma once

#include "host/platform/usb/usb_endpoints.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace lumivare::host {

// One libusb context with its event thread. Transfers are asynchronous: they are submitted from
// the main thread, libusb completes them on the event thread, and their results are handed to
// the main thread, so nothing on the main thread ever waits for the bus. The blocking calls
// libusb has no asynchronous form for (clearing a halt) run on a short-lived thread of their own.
//
// The context owns every opened device: a released device is closed once its cancelled
// transfers have come back. Made, used and destroyed on the main thread; its owners (the bus and
// every open set of endpoints) share it.
class LibusbContext {
public:
    struct Device;

    // None when libusb cannot start; error then says why.
    static std::shared_ptr<LibusbContext> create(QString *error);
    ~LibusbContext();

    LibusbContext(const LibusbContext &) = delete;
    LibusbContext &operator=(const LibusbContext &) = delete;

    libusb_context *raw() const { return context_; }

    // Runs the block on the main thread; callable from any thread. Dropped once the context is
    // being destroyed.
    void post(std::function<void()> block);

    // Arrivals (those present now first) and removals, on the main thread; the sink is given a
    // reference on the device that it must drop. False when hot-plug is not available here.
    using HotplugSink = std::function<void(libusb_device *device, bool arrived)>;
    bool watchHotplug(HotplugSink sink, QString *error);
    void stopHotplug();
    void hotplugEvent(libusb_device *device, bool arrived); // event thread

    // Takes over an opened handle whose interface is claimed.
    Device *adopt(libusb_device_handle *handle, int interfaceNumber);
    // Cancels what is pending (those dones never run) and closes the device when it is back.
    void release(Device *device);

    void bulkOut(Device *device, quint8 endpoint, QByteArray data, Milliseconds timeout, UsbDone done);
    void bulkIn(Device *device, quint8 endpoint, qint64 length, Milliseconds timeout, UsbDone done);
    void interruptIn(Device *device, quint8 endpoint, qint64 length, Milliseconds timeout, UsbDone done);
    void control(Device *device, UsbControlSetup setup, QByteArray outData, int inLength, Milliseconds timeout,
                 UsbDone done);
    void clearHalt(Device *device, quint8 endpoint, UsbDone done);

    struct Pending;
    void transferFinished(Pending *pending); // event thread

private:
    LibusbContext() = default;

    // One bulk or interrupt transfer of the buffer (filled in for an in transfer).
    void transfer(Device *device, quint8 endpoint, unsigned char type, bool in, QByteArray buffer, Milliseconds timeout,
                  UsbDone done);
    void submit(Device *device, Pending *pending);
    void completeOnMain(Pending *pending);
    void closeWhenIdle(Device *device);

    libusb_context *context_ = nullptr;
    std::unique_ptr<QObject> receiver_; // lives on the main thread; completions are posted to it
    std::thread events_;
    std::atomic<bool> stop_{false};
    // Shared with the threads of blocking calls, which may outlive a context that gave up
    // waiting for them.
    struct Sync {
        std::mutex mutex;
        std::condition_variable settled;
        bool closing = false; // guarded by mutex
        int runningJobs = 0;  // guarded by mutex
    };
    std::shared_ptr<Sync> sync_ = std::make_shared<Sync>();
    std::set<Device *> devices_;
    HotplugSink hotplugSink_; // main thread
    int hotplugHandle_ = 0;
    bool hotplugRegistered_ = false;
};

// The endpoints of one claimed still-image interface over libusb.
class LibusbEndpoints final : public UsbEndpoints {
public:
    struct Layout {
        int interfaceNumber = 0;
        quint8 bulkIn = 0;
        quint8 bulkOut = 0;
        quint8 interruptIn = 0;
        int bulkInPacket = 512;
        int bulkOutPacket = 512;
        int interruptPacket = 64;
    };

    LibusbEndpoints(std::shared_ptr<LibusbContext> context, libusb_device_handle *handle, Layout layout);
    ~LibusbEndpoints() override;

    int maxPacketSize(UsbPipe pipe) const override;
    quint8 address(UsbPipe pipe) const override;
    int interfaceNumber() const override { return layout_.interfaceNumber; }

    void bulkOut(QByteArray data, Milliseconds timeout, UsbDone done) override;
    void bulkIn(qint64 length, Milliseconds timeout, UsbDone done) override;
    void interruptIn(qint64 length, Milliseconds timeout, UsbDone done) override;
    void controlOut(UsbControlSetup setup, QByteArray data, Milliseconds timeout, UsbDone done) override;
    void controlIn(UsbControlSetup setup, int length, Milliseconds timeout, UsbDone done) override;
    void clearHalt(quint8 endpointAddress, UsbDone done) override;

private:
    std::shared_ptr<LibusbContext> context_;
    LibusbContext::Device *device_;
    Layout layout_;
};

// The text of a libusb error code for log lines.
QString libusbErrorText(int code);

} // namespace lumivare::host
