#pragma once

#include "host/camera/completions.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_transport.h"
#include "host/platform/usb/usb_endpoints.h"

#include <memory>

namespace lumivare::host {

// PTP over the bulk endpoints of a still-image interface. A command container goes out, then the
// data container to the device when there is one; the device answers with an optional data
// container and a response container. Containers larger than one transfer are split, and a
// container whose length is a multiple of the endpoint's packet size is ended with a zero-length
// packet (the device does the same, and the reader takes its empty transfer in its stride).
//
// A data phase is buffered up to PtpTransport::kMaxBufferedData (a camera may announce any length,
// 0xFFFFFFFF included); one that goes to a sink is handed over piece by piece and never held.
//
// Every bulk transfer has its own limit, so a long download that keeps moving never times out.
// A transfer without progress answers timedOut; recover then runs the class requests: cancel the
// transaction, ask the device status until it is ready (clearing the endpoints it reports
// halted), and reset the device when it does not get ready. Other failures of a device that is
// still there (a halted endpoint, a broken container) are recovered the same way before they are
// answered, so the next command always finds an idle device. Main thread only.
class UsbPtpTransport final : public PtpTransport {
public:
    struct Limits {
        Milliseconds transferTimeout{10000};
        qint64 chunkSize = 1 << 20;       // bytes per bulk transfer (rounded to whole packets)
        int statusAttempts = 30;          // Get Device Status polls before a reset
        Milliseconds statusInterval{100}; // between two polls of a busy device
    };

    UsbPtpTransport(std::shared_ptr<UsbEndpoints> endpoints, Clock &clock, LogFunction log);
    UsbPtpTransport(std::shared_ptr<UsbEndpoints> endpoints, Clock &clock, LogFunction log, Limits limits);
    ~UsbPtpTransport() override;

    UsbPtpTransport(const UsbPtpTransport &) = delete;
    UsbPtpTransport &operator=(const UsbPtpTransport &) = delete;

    void exchange(const QByteArray &command, const std::optional<QByteArray> &outData,
                  std::function<void(PtpTransportAnswer)> done, PtpDataSink sink) override;
    void recover(std::function<void()> done) override;

    // The device is gone or handed back: lets go of the endpoints. An exchange or recovery under
    // way is answered ("The camera disconnected"), and so is every later one.
    void close();

    const Limits &limits() const { return limits_; }

private:
    struct Exchange;
    struct Recovery;

    // The step after a write; it gets the exchange, so no step keeps it alive on its own.
    using Next = std::function<void(const std::shared_ptr<Exchange> &)>;

    void writeFrom(const std::shared_ptr<Exchange> &exchange, QByteArray bytes, qint64 offset, Next next);
    void readNext(const std::shared_ptr<Exchange> &exchange);
    void received(const std::shared_ptr<Exchange> &exchange, qint64 requested, UsbResult result);
    bool parse(const std::shared_ptr<Exchange> &exchange, bool transferWasShort);
    // Hands a piece of the data container to the sink, or keeps it; false when the exchange ended.
    bool place(const std::shared_ptr<Exchange> &exchange, const QByteArray &piece);
    void failed(const std::shared_ptr<Exchange> &exchange, UsbResult result);
    void protocolError(const std::shared_ptr<Exchange> &exchange, const QString &what);
    void finish(const std::shared_ptr<Exchange> &exchange, PtpTransportAnswer answer);

    void startRecovery(quint32 transactionID, std::function<void()> done);
    void askStatus(const std::shared_ptr<Recovery> &recovery);
    void clearHalts(const std::shared_ptr<Recovery> &recovery, QList<quint8> endpoints, std::function<void()> next);
    void resetDevice(const std::shared_ptr<Recovery> &recovery);
    void endRecovery(const std::shared_ptr<Recovery> &recovery);

    qint64 readLength(qint64 wanted) const;

    std::shared_ptr<UsbEndpoints> endpoints_;
    LogFunction log_;
    Limits limits_;
    std::shared_ptr<Exchange> current_;
    std::shared_ptr<Recovery> recovery_;
    quint32 stalledTransaction_ = 0;
    // The latest transactions that were cancelled; what the camera still sends for them is dropped.
    QList<quint32> abandoned_;
    MainQueue queue_;
};

} // namespace lumivare::host
