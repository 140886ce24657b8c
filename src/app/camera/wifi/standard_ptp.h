#pragma once

#include "camera/wifi/ptp_conn.h"
#include "camera/wifi/ptp_transport.h"

#include <memory>

namespace lumivare::wifi {

// PTP/IP as standardised (CIPA DC-005): a command connection, an event connection opened after
// the init, and PTP/IP packets. The event connection is only watched for probe requests.
class StandardPtp final : public Ptp {
public:
    static constexpr Milliseconds kInitTimeout{30000};
    static constexpr Milliseconds kEventInitTimeout{10000};
    static constexpr Milliseconds kEventWatchTimeout{86400LL * 1000};

    explicit StandardPtp(Clock &clock);

    QCoro::Task<> connect(QString host, quint16 port) override;
    QCoro::Task<std::optional<QString>> init(LogLine log) override;
    QCoro::Task<PtpResult> transaction(quint16 opcode, QList<quint32> parameters, ByteSink sink = {},
                                       Milliseconds timeout = kDefaultTimeout) override;
    QCoro::Task<> close() override;
    void abort() override;
    QString name() const override { return QStringLiteral("PTP/IP"); }

    // The 46-byte init command request.
    static QByteArray initCommandRequest();

private:
    // Answers probe requests until the event connection ends.
    static QCoro::Task<> watchEvents(std::shared_ptr<Conn> events);

    QString host_;
    quint16 port_ = 0;
    std::shared_ptr<Conn> command_;
    std::shared_ptr<Conn> events_;
};

} // namespace lumivare::wifi
