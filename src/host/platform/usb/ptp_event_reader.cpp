/*
 * Keeps an interrupt read going and cuts the bytes it yields into whole containers, passing on
 * those of the event type. Every read answers into received, which collects bytes in pending_ and
 * then asks readNext for more, or ends the loop. The alive_ token made by start and dropped by
 * stop ties callbacks to one run, so late answers and retries find it expired and do nothing.
 */
#include "host/platform/usb/ptp_event_reader.h"

#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"

#include <algorithm>

namespace lumivare::host {

namespace {

constexpr qint64 kMaxEventLength = 1024;
constexpr qint64 kReadLength = 64;
constexpr int kMaxFailures = 5;
constexpr Milliseconds kRetryDelay{1000};

} // namespace

PtpEventReader::PtpEventReader(std::shared_ptr<UsbEndpoints> endpoints, Clock &clock, LogFunction log)
    : endpoints_(std::move(endpoints)), log_(std::move(log)), queue_(clock)
{
}

PtpEventReader::~PtpEventReader() = default;

void PtpEventReader::start()
{
    // stop gives up the endpoints, so a stopped reader cannot be started again.
    if (running_ || !endpoints_)
        return;
    running_ = true;
    alive_ = std::make_shared<char>();
    readNext();
}

void PtpEventReader::stop()
{
    running_ = false;
    alive_.reset(); // a read under way answers into nothing
    endpoints_.reset();
    pending_.clear();
}

void PtpEventReader::readNext()
{
    const qint64 packet = std::max(1, endpoints_->maxPacketSize(UsbPipe::interruptIn));
    // Rounds up to whole packets, since a USB read that is not a multiple of the packet size can
    // overflow: packets of 24 give 72, packets of 512 give 512.
    const qint64 length = (kReadLength + packet - 1) / packet * packet;
    std::weak_ptr<char> alive = alive_;
    endpoints_->interruptIn(length, Milliseconds(0), [this, alive](UsbResult result) {
        if (!alive.expired())
            received(std::move(result));
    });
}

void PtpEventReader::received(UsbResult result)
{
    if (result.status == UsbStatus::noDevice) {
        stop();
        return;
    }
    std::weak_ptr<char> alive = alive_;
    if (result.status == UsbStatus::stalled) {
        endpoints_->clearHalt(endpoints_->address(UsbPipe::interruptIn), [this, alive](UsbResult) {
            if (!alive.expired())
                readNext();
        });
        return;
    }
    if (!result.ok()) {
        // Five failures in a row are each retried after a second and the sixth stops the reader. A
        // good read resets the count; a stall leaves it as it is.
        if (++failures_ > kMaxFailures) {
            log_(QStringLiteral("USB: no more events from the camera (") + usbStatusText(result.status) +
                 QStringLiteral(")"));
            stop();
            return;
        }
        queue_.after(kRetryDelay, [this, alive] {
            if (!alive.expired())
                readNext();
        });
        return;
    }
    failures_ = 0;
    pending_.append(result.data);
    while (pending_.size() >= ptp::ContainerHeaderSize) {
        const qint64 length = ptp::le32(pending_, 0);
        if (length < ptp::ContainerHeaderSize || length > kMaxEventLength) {
            pending_.clear(); // not an event container: start again with the next transfer
            break;
        }
        // A partial container stays in pending_ for the next read: if the length says 16 and 12
        // bytes are here, the loop waits for the other 4.
        if (pending_.size() < length)
            break;
        const QByteArray container = pending_.left(length);
        pending_.remove(0, length);
        if (ptp::le16(container, 4) == ptp::EventBlock && listener_) {
            listener_(container);
            // Stopping drops the endpoints, which readNext below would dereference.
            if (alive.expired())
                return; // the listener stopped the reader
        }
    }
    readNext();
}

} // namespace lumivare::host
