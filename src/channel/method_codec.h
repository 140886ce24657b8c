#pragma once

// The method codec on top of the message codec.
//   call:    the message [method name (string), arguments (any value)] as a two-element list
//   answer:  success  -> [0, value]
//            error    -> [1, code (string), message (string or null), details (any value)]
//            not implemented -> an empty answer (no bytes)
// The integers 0 and 1 are int32 values. A method's arguments and a success value are any value
// of the message codec (null when absent).

#include "channel/message_codec.h"

#include <QString>

namespace lumivare::channel {

struct MethodCall {
    QString method;
    QVariant arguments;
};

// Error codes that the channels themselves produce (handlers choose their own codes).
inline constexpr const char *kNotImplementedCode = "not-implemented"; // no handler for the method
inline constexpr const char *kChannelClosedCode = "channel-closed";   // the link went away unanswered
inline constexpr const char *kMalformedCallCode = "malformed-call";   // the handler side could not decode
inline constexpr const char *kHandlerFailedCode = "handler-failed";   // the handler threw
inline constexpr const char *kMalformedEventCode = "malformed-event"; // an event could not be decoded

// An error answer of a method call; also thrown on the calling side. message() is the answer's
// message alone; as an Error (Error::message(), what()) it reads "code: message", or the code
// alone when there is no message.
class ChannelError : public Error {
public:
    ChannelError(QString code, QString message, QVariant details = {});
    const QString &code() const { return code_; }
    const QString &message() const { return message_; }
    const QVariant &details() const { return details_; }

private:
    QString code_;
    QString message_;
    QVariant details_;
};

// The other side has no handler for the method (or for the channel).
class NotImplementedError : public ChannelError {
public:
    explicit NotImplementedError(const QString &method);
    const QString &method() const { return method_; }

private:
    QString method_;
};

// The encoders throw EncodeError for a value that the message codec cannot write.
QByteArray encodeMethodCall(const MethodCall &call);
MethodCall decodeMethodCall(const QByteArray &bytes); // throws DecodeError

QByteArray encodeSuccess(const QVariant &value);
QByteArray encodeError(const QString &code, const QString &message, const QVariant &details = {});
// Returns the value of a success answer; throws ChannelError for an error answer,
// NotImplementedError (with the method) for an empty answer, DecodeError for malformed bytes.
QVariant decodeAnswer(const QByteArray &bytes, const QString &method);

} // namespace lumivare::channel
