#pragma once

#include "base/clock.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_transport.h"
#include "ptp/ptp_codes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace lumivare::testing {

// A simulated USB PTP camera behind the PtpTransport interface: it answers each command by its
// opcode from a script, after a delay on the injected clock, and can stall like a device that
// stops answering (the transport then reports a time-out and waits to be recovered).
// It records every exchange and notices a caller that overlaps exchanges or sends during recovery.
class ScriptedPtpTransport final : public host::PtpTransport {
public:
    struct Reply {
        quint16 code = ptp::ResponseOK;
        QList<quint32> parameters = {};
        QByteArray data = {};                       // the data phase payload
        bool dataHeader = true;                     // wrap data in a data container, as a USB device sends it
        std::optional<QByteArray> rawResponse = {}; // sent instead of a built response container
        std::optional<QString> error = {};          // a transport failure
        bool timeOut = false;                       // the device stops answering; reported after `delay`
        Milliseconds delay{0};
    };

    struct Exchange {
        QByteArray command;
        std::optional<QByteArray> outData;
        quint16 opcode = 0;
        quint32 transactionID = 0;
        QList<quint32> parameters;
    };

    explicit ScriptedPtpTransport(Clock &clock);

    // The standing reply for an opcode (the default for an unknown one is 0x2005, not supported).
    void reply(quint16 opcode, Reply reply);
    // A one-off reply, used before the standing one; several queue up in order.
    void replyOnce(quint16 opcode, Reply reply);
    // How long a recovery takes.
    void setRecoveryDelay(Milliseconds delay) { recoveryDelay_ = delay; }

    void exchange(const QByteArray &command, const std::optional<QByteArray> &outData,
                  std::function<void(host::PtpTransportAnswer)> done, host::PtpDataSink sink) override;
    void recover(std::function<void()> done) override;

    const QList<Exchange> &exchanges() const { return exchanges_; }
    QList<quint16> opcodes() const;
    bool busy() const { return busy_; }
    int recoveries() const { return recoveries_; }
    // An exchange started while another was under way, or while a recovery ran.
    bool misused() const { return misused_; }

    // The wire forms a device sends.
    static QByteArray responseContainer(quint16 code, quint32 transactionID, const QList<quint32> &parameters);
    static QByteArray dataContainer(quint16 opcode, quint32 transactionID, const QByteArray &payload);

private:
    Reply replyFor(quint16 opcode);

    host::MainQueue queue_;
    QHash<quint16, Reply> standing_;
    QHash<quint16, std::deque<Reply>> once_;
    QList<Exchange> exchanges_;
    Milliseconds recoveryDelay_{0};
    bool busy_ = false;
    bool recovering_ = false;
    bool misused_ = false;
    int recoveries_ = 0;
};

} // namespace lumivare::testing
