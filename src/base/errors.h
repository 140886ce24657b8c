#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace lumivare {

// The few failure kinds that cross service boundaries. Each carries a text fit for the log;
// a service turns it into its status and a user text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }
    // The error as a text: its message, unless a kind of error names itself in front of it.
    virtual QString toString() const { return message_; }

private:
    QString message_;
};

// An operation called in a state that does not allow it ("Engine not started").
class StateError : public Error {
public:
    using Error::Error;
};

// A file or folder could not be read or written.
class FileSystemError : public Error {
public:
    using Error::Error;
};

// A network request failed or timed out.
class NetworkError : public Error {
public:
    using Error::Error;
};

// A peer answered with an error of its own; userText is what the screens show.
class BackendError : public Error {
public:
    BackendError(const QString &message, const QString &userText, int status = 0)
        : Error(message), userText_(userText), status_(status)
    {
    }
    const QString &userText() const { return userText_; }
    int status() const { return status_; }

private:
    QString userText_;
    int status_;
};

// The text of a failure, for users and the log alike: an Error's text, any other exception's
// what().
QString errorText(const std::exception &error);
// The same for a caught failure; one that is not an exception (or none) gives the fallback.
QString errorText(const std::exception_ptr &failure, const QString &fallback);

} // namespace lumivare
