/*
 * Runs USB transfers through libusb on an event thread and brings each result back to the main
 * thread as a queued call on receiver_. A transfer starts in submit, returns from the kernel in
 * transferFinished on the event thread, and ends in completeOnMain, which frees it and then calls
 * done. The mutex in sync_ guards the closing flag, after which the other threads post nothing
 * more. A device is closed once it is released and has neither transfers nor clearHalt jobs left.
 * LibusbEndpoints ties one adopted device to this life cycle.
 */
#include "host/platform/usb/libusb_context.h"

#include <QMetaObject>

#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace lumivare::host {

namespace {

// How long the destruction waits for cancelled transfers to come back from the kernel.
constexpr auto kSettleLimit = std::chrono::seconds(2);

// For codes returned by libusb calls. A transfer that did run has a status of another type, which
// completeOnMain translates itself.
UsbStatus statusOfError(int code)
{
    switch (code) {
    case LIBUSB_ERROR_TIMEOUT:
        return UsbStatus::timedOut;
    case LIBUSB_ERROR_PIPE:
        return UsbStatus::stalled;
    case LIBUSB_ERROR_NO_DEVICE:
        return UsbStatus::noDevice;
    case LIBUSB_ERROR_OVERFLOW:
        return UsbStatus::overflow;
    default:
        return UsbStatus::failed;
    }
}

// libusb counts in milliseconds and takes 0 as no limit, so a zero or negative timeout waits
// without end. Longer times than 0x7FFFFFFF ms are cut to that.
unsigned int timeoutOf(Milliseconds timeout)
{
    return unsigned(std::clamp<qint64>(timeout.count(), 0, 0x7FFFFFFF));
}

} // namespace

QString libusbErrorText(int code)
{
    return QString::fromUtf8(libusb_strerror(code));
}

// One open handle with its claimed interface. pending and jobs name everything that still uses the
// handle; closeWhenIdle closes it only when both are empty.
struct LibusbContext::Device {
    libusb_device_handle *handle = nullptr;
    int interfaceNumber = 0;
    bool released = false;
    std::set<Pending *> pending; // main thread
    int jobs = 0;                // main thread
};

// One transfer on its way. It owns the memory libusb reads or writes, so it must neither move nor
// be deleted before the transfer has come back.
struct LibusbContext::Pending {
    LibusbContext *context = nullptr;
    Device *device = nullptr;
    libusb_transfer *transfer = nullptr;
    QByteArray buffer;
    UsbDone done;
    bool control = false;
    bool in = false;
    int submitError = 0; // the transfer never reached the kernel
    bool fired = false;  // guarded by the context's mutex
};

namespace {

void LIBUSB_CALL transferCallback(libusb_transfer *transfer)
{
    auto *pending = static_cast<LibusbContext::Pending *>(transfer->user_data);
    pending->context->transferFinished(pending);
}

int LIBUSB_CALL hotplugCallback(libusb_context *, libusb_device *device, libusb_hotplug_event event, void *user)
{
    static_cast<LibusbContext *>(user)->hotplugEvent(device, event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
    // 0 keeps the callback registered; 1 would end the notices after the first.
    return 0;
}

} // namespace

std::shared_ptr<LibusbContext> LibusbContext::create(QString *error)
{
    libusb_context *raw = nullptr;
    const int result = libusb_init(&raw);
    if (result != LIBUSB_SUCCESS) {
        if (error)
            *error = libusbErrorText(result);
        return nullptr;
    }
    std::shared_ptr<LibusbContext> context(new LibusbContext());
    context->context_ = raw;
    // The receiver belongs to the thread that calls create, so that thread must run an event loop
    // for any result or notice to arrive.
    context->receiver_ = std::make_unique<QObject>();
    LibusbContext *self = context.get();
    // The thread gets a plain pointer: a shared one would keep the context alive for ever. This
    // holds because the destructor joins the thread before the members go.
    context->events_ = std::thread([self] {
        while (!self->stop_.load()) {
            // 500000 microseconds: even without USB events the thread looks at stop_ about twice a
            // second.
            timeval limit{0, 500000};
            libusb_handle_events_timeout_completed(self->context_, &limit, nullptr);
        }
    });
    return context;
}

LibusbContext::~LibusbContext()
{
    stopHotplug();
    {
        // Set under the mutex, so a callback on another thread has either posted already or sees
        // the flag and posts nothing.
        std::lock_guard lock(sync_->mutex);
        sync_->closing = true;
    }
    for (Device *device : devices_)
        for (Pending *pending : device->pending)
            if (pending->submitError == 0)
                libusb_cancel_transfer(pending->transfer);
    bool settled = false;
    {
        std::unique_lock lock(sync_->mutex);
        // Waits until no clearHalt thread runs and every submitted transfer has had its callback.
        // The event thread delivers the cancellations, so it may be stopped only after this wait.
        settled = sync_->settled.wait_for(lock, kSettleLimit, [this] {
            if (sync_->runningJobs > 0)
                return false;
            for (Device *device : devices_)
                for (Pending *pending : device->pending)
                    if (!pending->fired && pending->submitError == 0)
                        return false;
            return true;
        });
    }
    stop_ = true;
    // Wakes the event thread from its wait, so that join does not have to sit out the half second.
    libusb_interrupt_event_handler(context_);
    events_.join();
    receiver_.reset(); // completions posted before the close are dropped with it

    if (!settled)
        return; // the kernel still holds a transfer: its memory must stay, and libusb with it
    // With the receiver gone, completeOnMain no longer runs for these transfers, so they are freed
    // here and their done callbacks are dropped uncalled. The handles must be closed before
    // libusb_exit.
    for (Device *device : devices_) {
        for (Pending *pending : device->pending) {
            libusb_free_transfer(pending->transfer);
            delete pending;
        }
        libusb_release_interface(device->handle, device->interfaceNumber);
        libusb_close(device->handle);
        delete device;
    }
    devices_.clear();
    libusb_exit(context_);
}

bool LibusbContext::watchHotplug(HotplugSink sink, QString *error)
{
    if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        if (error)
            *error = QStringLiteral("this libusb has no hot-plug support");
        return false;
    }
    hotplugSink_ = std::move(sink);
    // ENUMERATE also reports the devices already connected, from inside this call. hotplugEvent
    // queues them, so the sink first hears of them after this method has returned.
    const int result = libusb_hotplug_register_callback(
        context_, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT, LIBUSB_HOTPLUG_ENUMERATE,
        LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, hotplugCallback, this,
        &hotplugHandle_);
    if (result != LIBUSB_SUCCESS) {
        hotplugSink_ = nullptr;
        if (error)
            *error = libusbErrorText(result);
        return false;
    }
    hotplugRegistered_ = true;
    return true;
}

// May be called more than once. Notices still in the queue find the sink empty and only give back
// their reference.
void LibusbContext::stopHotplug()
{
    if (hotplugRegistered_)
        libusb_hotplug_deregister_callback(context_, hotplugHandle_);
    hotplugRegistered_ = false;
    hotplugSink_ = nullptr;
}

void LibusbContext::hotplugEvent(libusb_device *device, bool arrived)
{
    // libusb vouches for the pointer only during its callback, so a reference is taken for the way
    // to the main thread. The sink takes it over.
    libusb_ref_device(device);
    std::lock_guard lock(sync_->mutex);
    if (sync_->closing) {
        libusb_unref_device(device);
        return;
    }
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this, device, arrived] {
            if (hotplugSink_)
                hotplugSink_(device, arrived);
            else
                libusb_unref_device(device);
        },
        Qt::QueuedConnection);
}

void LibusbContext::post(std::function<void()> block)
{
    std::lock_guard lock(sync_->mutex);
    if (sync_->closing)
        return;
    QMetaObject::invokeMethod(receiver_.get(), std::move(block), Qt::QueuedConnection);
}

// Takes over an open handle whose interface is already claimed. The pointer is good until release,
// which may delete the device at once.
LibusbContext::Device *LibusbContext::adopt(libusb_device_handle *handle, int interfaceNumber)
{
    auto *device = new Device;
    device->handle = handle;
    device->interfaceNumber = interfaceNumber;
    devices_.insert(device);
    return device;
}

void LibusbContext::release(Device *device)
{
    device->released = true;
    for (Pending *pending : device->pending) {
        // The caller hears nothing more after release, but the cancelled transfers still come back
        // through completeOnMain to be freed.
        pending->done = nullptr;
        if (pending->submitError == 0)
            libusb_cancel_transfer(pending->transfer); // not found when it already came back
    }
    // Closes at once when nothing is on its way; otherwise the last transfer or job to finish does
    // it.
    closeWhenIdle(device);
}

void LibusbContext::closeWhenIdle(Device *device)
{
    if (!device->released || !device->pending.empty() || device->jobs > 0)
        return;
    libusb_release_interface(device->handle, device->interfaceNumber);
    libusb_close(device->handle);
    devices_.erase(device);
    delete device;
}

void LibusbContext::submit(Device *device, Pending *pending)
{
    pending->context = this;
    pending->device = device;
    device->pending.insert(pending);
    const int result = libusb_submit_transfer(pending->transfer);
    if (result == LIBUSB_SUCCESS)
        return;
    pending->submitError = result;
    // A failed submission brings no callback from libusb, so the completion is queued here. The
    // caller thus gets its error through done later, as with any other result, and not inside the
    // call.
    QMetaObject::invokeMethod(
        receiver_.get(), [this, pending] { completeOnMain(pending); }, Qt::QueuedConnection);
}

void LibusbContext::transferFinished(Pending *pending)
{
    std::lock_guard lock(sync_->mutex);
    // Marked even while closing, because the destructor waits for this flag and is woken by the
    // notice below.
    pending->fired = true;
    if (sync_->closing) {
        sync_->settled.notify_all();
        return;
    }
    QMetaObject::invokeMethod(
        receiver_.get(), [this, pending] { completeOnMain(pending); }, Qt::QueuedConnection);
}

void LibusbContext::completeOnMain(Pending *pending)
{
    UsbResult result;
    libusb_transfer *transfer = pending->transfer;
    if (pending->submitError != 0) {
        result.status = statusOfError(pending->submitError);
        result.error = libusbErrorText(pending->submitError);
    } else {
        switch (transfer->status) {
        case LIBUSB_TRANSFER_COMPLETED:
            result.status = UsbStatus::ok;
            break;
        case LIBUSB_TRANSFER_TIMED_OUT:
            result.status = UsbStatus::timedOut;
            break;
        case LIBUSB_TRANSFER_STALL:
            result.status = UsbStatus::stalled;
            break;
        case LIBUSB_TRANSFER_NO_DEVICE:
            result.status = UsbStatus::noDevice;
            break;
        case LIBUSB_TRANSFER_OVERFLOW:
            result.status = UsbStatus::overflow;
            break;
        case LIBUSB_TRANSFER_CANCELLED:
            result.status = UsbStatus::failed;
            result.error = QStringLiteral("transfer cancelled");
            break;
        default:
            result.status = UsbStatus::failed;
            break;
        }
        const qint64 actual = std::max(0, transfer->actual_length);
        // actual_length counts only the data, while a control buffer begins with the 8-byte setup
        // packet. A control read that brought 12 bytes takes bytes 8 to 19 of the buffer.
        const qint64 offset = pending->control ? LIBUSB_CONTROL_SETUP_SIZE : 0;
        // Done for every status, so bytes that came in before a timeout are still handed over.
        if (pending->in)
            result.data = pending->buffer.mid(offset, std::min(actual, pending->buffer.size() - offset));
        else
            result.transferred = actual;
    }

    // done is taken out and everything else settled before it runs, because it may start new
    // transfers or destroy the endpoints. closeWhenIdle may already have deleted device, so
    // nothing is touched after the call.
    UsbDone done = std::move(pending->done);
    Device *device = pending->device;
    device->pending.erase(pending);
    libusb_free_transfer(transfer);
    delete pending;
    closeWhenIdle(device);
    if (done)
        done(std::move(result));
}

void LibusbContext::transfer(Device *device, quint8 endpoint, unsigned char type, bool in, QByteArray buffer,
                             Milliseconds timeout, UsbDone done)
{
    auto *pending = new Pending;
    pending->in = in;
    pending->buffer = std::move(buffer);
    pending->buffer.detach(); // libusb writes into or reads from this copy alone
    pending->done = std::move(done);
    // 0 is the number of isochronous packets; the transfers here have none.
    pending->transfer = libusb_alloc_transfer(0);
    libusb_fill_bulk_transfer(pending->transfer, device->handle, endpoint,
                              reinterpret_cast<unsigned char *>(pending->buffer.data()), int(pending->buffer.size()),
                              transferCallback, pending, timeoutOf(timeout));
    // The fill function always sets the bulk type. Interrupt transfers use the same fields, so
    // only the type has to be put right, and that after filling.
    pending->transfer->type = type;
    submit(device, pending);
}

void LibusbContext::bulkOut(Device *device, quint8 endpoint, QByteArray data, Milliseconds timeout, UsbDone done)
{
    transfer(device, endpoint, LIBUSB_TRANSFER_TYPE_BULK, false, std::move(data), timeout, std::move(done));
}

void LibusbContext::bulkIn(Device *device, quint8 endpoint, qint64 length, Milliseconds timeout, UsbDone done)
{
    // A negative length becomes 0. The buffer can stay uninitialized because completeOnMain passes
    // on only the bytes that arrived.
    transfer(device, endpoint, LIBUSB_TRANSFER_TYPE_BULK, true,
             QByteArray(std::max<qint64>(0, length), Qt::Uninitialized), timeout, std::move(done));
}

void LibusbContext::interruptIn(Device *device, quint8 endpoint, qint64 length, Milliseconds timeout, UsbDone done)
{
    transfer(device, endpoint, LIBUSB_TRANSFER_TYPE_INTERRUPT, true,
             QByteArray(std::max<qint64>(0, length), Qt::Uninitialized), timeout, std::move(done));
}

void LibusbContext::control(Device *device, UsbControlSetup setup, QByteArray outData, int inLength,
                            Milliseconds timeout, UsbDone done)
{
    auto *pending = new Pending;
    pending->control = true;
    // The top bit of requestType decides the direction: a read ignores outData, a write ignores
    // inLength.
    pending->in = (setup.requestType & LIBUSB_ENDPOINT_IN) != 0;
    const int dataLength = pending->in ? std::max(0, inLength) : int(outData.size());
    pending->buffer = QByteArray(LIBUSB_CONTROL_SETUP_SIZE + dataLength, '\0');
    auto *buffer = reinterpret_cast<unsigned char *>(pending->buffer.data());
    // Must come before the transfer is filled, since libusb_fill_control_transfer takes the length
    // from this packet. The field has 16 bits, so dataLength may be at most 65535.
    libusb_fill_control_setup(buffer, setup.requestType, setup.request, setup.value, setup.index, quint16(dataLength));
    if (!pending->in && dataLength > 0)
        std::memcpy(buffer + LIBUSB_CONTROL_SETUP_SIZE, outData.constData(), size_t(dataLength));
    pending->done = std::move(done);
    pending->transfer = libusb_alloc_transfer(0);
    libusb_fill_control_transfer(pending->transfer, device->handle, buffer, transferCallback, pending,
                                 timeoutOf(timeout));
    submit(device, pending);
}

void LibusbContext::clearHalt(Device *device, quint8 endpoint, UsbDone done)
{
    // libusb_clear_halt blocks, so it gets a thread of its own. jobs keeps the device open
    // meanwhile, and runningJobs makes the destructor wait.
    ++device->jobs;
    {
        std::lock_guard lock(sync_->mutex);
        ++sync_->runningJobs;
    }
    // The context may be gone when the call returns (it waits for it only so long); the thread
    // then touches nothing but the shared sync. Closing is set before the receiver goes.
    std::shared_ptr<Sync> sync = sync_;
    QObject *receiver = receiver_.get();
    libusb_device_handle *handle = device->handle;
    std::thread([this, sync, receiver, device, handle, endpoint, done = std::move(done)]() mutable {
        const int result = libusb_clear_halt(handle, endpoint);
        std::lock_guard lock(sync->mutex);
        if (!sync->closing) {
            QMetaObject::invokeMethod(
                receiver,
                [this, device, result, done = std::move(done)] {
                    // Read before closeWhenIdle, which may delete the device.
                    const bool answer = !device->released && done;
                    --device->jobs;
                    closeWhenIdle(device);
                    if (!answer)
                        return;
                    UsbResult outcome;
                    if (result != LIBUSB_SUCCESS) {
                        outcome.status = statusOfError(result);
                        outcome.error = libusbErrorText(result);
                    }
                    done(outcome);
                },
                Qt::QueuedConnection);
        }
        // Counted down while closing too, as the destructor waits for it to reach 0.
        --sync->runningJobs;
        sync->settled.notify_all();
    }).detach();
}

LibusbEndpoints::LibusbEndpoints(std::shared_ptr<LibusbContext> context, libusb_device_handle *handle, Layout layout)
    : context_(std::move(context)), device_(context_->adopt(handle, layout.interfaceNumber)), layout_(layout)
{
}

// Cancels what is still on its way; callbacks that have not run by now never will.
LibusbEndpoints::~LibusbEndpoints()
{
    context_->release(device_);
}

int LibusbEndpoints::maxPacketSize(UsbPipe pipe) const
{
    switch (pipe) {
    case UsbPipe::bulkIn:
        return layout_.bulkInPacket;
    case UsbPipe::bulkOut:
        return layout_.bulkOutPacket;
    case UsbPipe::interruptIn:
        return layout_.interruptPacket;
    }
    // Reached only by a value outside the three pipes.
    return 512;
}

quint8 LibusbEndpoints::address(UsbPipe pipe) const
{
    switch (pipe) {
    case UsbPipe::bulkIn:
        return layout_.bulkIn;
    case UsbPipe::bulkOut:
        return layout_.bulkOut;
    case UsbPipe::interruptIn:
        return layout_.interruptIn;
    }
    return 0;
}

void LibusbEndpoints::bulkOut(QByteArray data, Milliseconds timeout, UsbDone done)
{
    context_->bulkOut(device_, layout_.bulkOut, std::move(data), timeout, std::move(done));
}

void LibusbEndpoints::bulkIn(qint64 length, Milliseconds timeout, UsbDone done)
{
    context_->bulkIn(device_, layout_.bulkIn, length, timeout, std::move(done));
}

void LibusbEndpoints::interruptIn(qint64 length, Milliseconds timeout, UsbDone done)
{
    context_->interruptIn(device_, layout_.interruptIn, length, timeout, std::move(done));
}

// The direction follows setup.requestType and not the method called, so the type must be a
// host-to-device one here and a device-to-host one in controlIn.
void LibusbEndpoints::controlOut(UsbControlSetup setup, QByteArray data, Milliseconds timeout, UsbDone done)
{
    context_->control(device_, setup, std::move(data), 0, timeout, std::move(done));
}

void LibusbEndpoints::controlIn(UsbControlSetup setup, int length, Milliseconds timeout, UsbDone done)
{
    context_->control(device_, setup, QByteArray(), length, timeout, std::move(done));
}

// Takes the full endpoint address with its direction bit, as address gives it for a pipe, such as
// 0x81 for IN endpoint 1.
void LibusbEndpoints::clearHalt(quint8 endpointAddress, UsbDone done)
{
    context_->clearHalt(device_, endpointAddress, std::move(done));
}

} // namespace lumivare::host
