#pragma once

#include "host/camera/completions.h"
#include "host/camera/main_queue.h"
#include "host/platform/usb/usb_endpoints.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace lumivare::host {

// Reads PTP events from the interrupt endpoint for as long as it runs and hands each one over as
// its whole container (length, type 4, code at offset 6, transaction id, parameters from offset
// 12), however the device split it into packets. Main thread only.
class PtpEventReader {
public:
    using Listener = std::function<void(const QByteArray &container)>;

    PtpEventReader(std::shared_ptr<UsbEndpoints> endpoints, Clock &clock, LogFunction log);
    ~PtpEventReader();

    PtpEventReader(const PtpEventReader &) = delete;
    PtpEventReader &operator=(const PtpEventReader &) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    void start();
    // Stops reading and lets go of the endpoints; nothing is handed over afterwards.
    void stop();
    bool running() const { return running_; }

private:
    void readNext();
    void received(UsbResult result);

    std::shared_ptr<UsbEndpoints> endpoints_;
    LogFunction log_;
    Listener listener_;
    QByteArray pending_;
    bool running_ = false;
    int failures_ = 0;
    MainQueue queue_;
    std::shared_ptr<char> alive_;
};

} // namespace lumivare::host
