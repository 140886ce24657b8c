#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace lumivare::host {

// Takes the data phase from the device piece by piece as it arrives, without its container header,
// on the main thread; a data phase given to a sink is never held whole in memory.
using PtpDataSink = std::function<void(const QByteArray &piece)>;

// What the device gave back for one command.
struct PtpTransportAnswer {
    // The data phase received from the device, as it came (with or without its container header);
    // empty when it went to a sink.
    QByteArray data;
    // The bytes of the data phase handed to the sink.
    qint64 streamed = 0;
    // The response container, as it came; empty when the device gave none.
    QByteArray response;
    // A description of the failure, fit for the log; none when the exchange completed.
    std::optional<QString> error;
    // A transfer made no progress within the transport's limit. The device may still be in the
    // middle of the exchange, so the transport has to be recovered before the next command.
    bool timedOut = false;
};

// The pass-through that carries PTP commands to one camera and brings back its answers.
//
// The limit for a stalled device is per transfer without progress (about 10 s), never per
// operation: a GetObject of 100 MB that keeps moving takes as long as it needs.
class PtpTransport {
public:
    // The longest data phase held in memory: datasets, live view pictures. Photos go to a sink.
    static constexpr qint64 kMaxBufferedData = qint64(64) << 20;

    virtual ~PtpTransport() = default;

    // Sends the command container, then outData (raw payload bytes, no container header; none
    // for a command without a data phase to the device), and reads the device's data phase and
    // response. `done` is called exactly once, on the main thread, never from inside exchange.
    // One exchange at a time: the caller waits for `done` before the next one. With a sink the
    // data phase goes to it as it arrives (however long it is); without one it is buffered, up to
    // kMaxBufferedData, and a longer one fails the exchange.
    virtual void exchange(const QByteArray &command, const std::optional<QByteArray> &outData,
                          std::function<void(PtpTransportAnswer)> done, PtpDataSink sink) = 0;

    // Brings the device back to an idle state after an answer with timedOut set (for USB:
    // cancel the transaction, clear the halted endpoints, wait for the device to be ready).
    // `done` is called exactly once, on the main thread, never from inside recover, also when
    // the recovery failed (the next exchange then fails on its own).
    virtual void recover(std::function<void()> done) = 0;
};

} // namespace lumivare::host
