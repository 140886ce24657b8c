#pragma once

#include "base/clock.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace lumivare::host {

// How one USB transfer ended.
enum class UsbStatus {
    ok,
    timedOut, // no completion within the transfer's limit; data holds what arrived before
    stalled,  // the device halted the endpoint (or refused a control request)
    noDevice, // the device is gone
    overflow, // the device sent more than the buffer holds
    failed,   // any other failure; see error
};

struct UsbResult {
    UsbStatus status = UsbStatus::ok;
    QByteArray data;        // IN transfers: the bytes received (also the partial ones of a failure)
    qint64 transferred = 0; // OUT transfers: the bytes the device accepted
    QString error;          // a description for the log when status is not ok

    bool ok() const { return status == UsbStatus::ok; }
};

using UsbDone = std::function<void(UsbResult)>;

// The setup stage of a control request (its length comes from the data given or asked for).
struct UsbControlSetup {
    quint8 requestType = 0;
    quint8 request = 0;
    quint16 value = 0;
    quint16 index = 0;
};

enum class UsbPipe { bulkIn, bulkOut, interruptIn };

// The endpoints of one claimed still-image interface: the small surface that the PTP framing,
// the event reader and the recovery are written against. The product implements it with libusb,
// the tests with a simulated camera, so the framing code is the same in both.
//
// Every operation answers through its done, exactly once, on the main thread and never from
// inside the call. Destroying the object cancels whatever is pending; those dones never run,
// and the interface is released.
class UsbEndpoints {
public:
    virtual ~UsbEndpoints() = default;

    virtual int maxPacketSize(UsbPipe pipe) const = 0;
    virtual quint8 address(UsbPipe pipe) const = 0;
    virtual int interfaceNumber() const = 0;

    // One bulk OUT transfer of the bytes (an empty one is a zero-length packet).
    virtual void bulkOut(QByteArray data, Milliseconds timeout, UsbDone done) = 0;
    // One bulk IN transfer of at most length bytes: it ends with a short or zero-length packet,
    // or when length bytes have arrived.
    virtual void bulkIn(qint64 length, Milliseconds timeout, UsbDone done) = 0;
    // One interrupt IN transfer; a timeout of 0 waits for as long as it takes.
    virtual void interruptIn(qint64 length, Milliseconds timeout, UsbDone done) = 0;
    // A control request with a data stage to the device (possibly empty).
    virtual void controlOut(UsbControlSetup setup, QByteArray data, Milliseconds timeout, UsbDone done) = 0;
    // A control request that reads at most length bytes from the device.
    virtual void controlIn(UsbControlSetup setup, int length, Milliseconds timeout, UsbDone done) = 0;
    // Clears a halted endpoint of this interface, given by its address.
    virtual void clearHalt(quint8 endpointAddress, UsbDone done) = 0;
};

// The text of a status for log lines ("timed out", "device gone", ...).
QString usbStatusText(UsbStatus status);

} // namespace lumivare::host
