#pragma once

#include "camera/wifi/ptp_conn.h"
#include "camera/wifi/ptp_transport.h"

#include <memory>

namespace lumivare::wifi {

// Fujifilm's own variant: USB-style PTP containers on one TCP connection after an 82-byte init
// exchange, which the camera may answer with "init fail" while it asks the user to allow us.
class FujiPtp final : public Ptp {
public:
    static constexpr int kInitAttempts = 6;
    static constexpr Milliseconds kInitTimeout{30000};
    static constexpr Milliseconds kInitRetryPause{500};
    static constexpr quint32 kProtocolWord = 0x8F53E4F2;
    static constexpr int kInitPacketSize = 82;

    explicit FujiPtp(Clock &clock);

    QCoro::Task<> connect(QString host, quint16 port) override;
    QCoro::Task<std::optional<QString>> init(LogLine log) override;
    QCoro::Task<PtpResult> transaction(quint16 opcode, QList<quint32> parameters, ByteSink sink = {},
                                       Milliseconds timeout = kDefaultTimeout) override;
    QCoro::Task<> close() override;
    void abort() override;
    QString name() const override { return QStringLiteral("Fuji PTP"); }

    // The 82-byte init request.
    static QByteArray initPacket();

private:
    std::shared_ptr<Conn> conn_;
};

} // namespace lumivare::wifi
