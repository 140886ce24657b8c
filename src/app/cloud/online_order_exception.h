#pragma once

#include "base/errors.h"

#include <optional>

namespace lumivare {

// The one failure of every studio backend operation. The message is shown to users as it
// stands: the system's own texts are already translated, a text that the backend sent is not.
class OnlineOrderException : public Error {
public:
    OnlineOrderException(const QString &message, bool network, std::optional<int> status = std::nullopt)
        : Error(message), network_(network), status_(status)
    {
    }

    // True when the backend could not be reached (time-out, socket, connection or TLS failure).
    bool network() const { return network_; }
    // The HTTP status of an answer that was not a success; none when no answer came.
    std::optional<int> status() const { return status_; }

private:
    bool network_;
    std::optional<int> status_;
};

// The order or event of a Drive target is gone at the backend (its folders answer 404).
class DriveTargetGone : public Error {
public:
    explicit DriveTargetGone(const QString &message) : Error(message) {}
    QString toString() const override { return QStringLiteral("DriveTargetGone: ") + message(); }
};

} // namespace lumivare
