#pragma once
// The failures of a Wi-Fi camera connection. Each keeps its English text for the log and gives
// its user text translated, placeholders filled.

#include "base/errors.h"
#include "l10n/tr.h"

namespace lumivare::wifi {

class WifiError : public NetworkError {
public:
    explicit WifiError(const QString &pattern, const l10n::TrArgs &args = {})
        : NetworkError(l10n::fillPlaceholders(pattern, args)), pattern_(pattern), args_(args)
    {
    }
    QString userText() const { return l10n::tr(pattern_, args_); }

private:
    QString pattern_;
    l10n::TrArgs args_;
};

// The connection ended, failed or carried something that is not the protocol.
class SocketError : public WifiError {
public:
    using WifiError::WifiError;
};

// A read waited longer than its time-out.
class ReadTimeout : public WifiError {
public:
    ReadTimeout() : WifiError(QStringLiteral("PTP read")) {}
};

// The camera answered the init with a refusal.
class InitRefused : public WifiError {
public:
    explicit InitRefused(quint32 reason)
        : WifiError(QStringLiteral("refused (reason 0x{reason})"),
                    {{QStringLiteral("reason"), QString::number(reason, 16)}}),
          reason_(reason)
    {
    }
    quint32 reason() const { return reason_; }

private:
    quint32 reason_;
};

// "Bad packet length {length}": a length field from the camera that cannot be right.
inline SocketError badPacketLength(qint64 length)
{
    return SocketError(QStringLiteral("Bad packet length {length}"), {{QStringLiteral("length"), length}});
}

} // namespace lumivare::wifi
