#pragma once

#include "base/errors.h"

namespace lumivare {

// Drive wants (new) authorisation: no token, a refused token or a scope that does not allow the call.
class DriveAuthNeeded : public Error {
public:
    DriveAuthNeeded() : Error(QStringLiteral("Drive needs authorisation")) {}
};

// Drive answered with a failure; the message is an English user text that the queue translates.
class DriveHttpError : public Error {
public:
    using Error::Error;
};

// A refused token request: the message and the OAuth error code of the answer, when it had one.
class GoogleTokenError : public Error {
public:
    GoogleTokenError(const QString &message, std::optional<QString> code) : Error(message), code_(std::move(code)) {}
    const std::optional<QString> &code() const { return code_; }

private:
    std::optional<QString> code_;
};

// A failure of the desktop sign-in; the message is an English user text, translated when shown.
class DesktopAuthException : public Error {
public:
    using Error::Error;
    QString text() const;
};

} // namespace lumivare
