#pragma once

#include "channel/binary_messenger.h"
#include "channel/method_codec.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace lumivare::channel {

// The handler's way to answer one call; exactly one of the three, once (later calls are ignored;
// a result dropped unanswered answers not-implemented). Copies share the one answer, so a handler
// may keep a copy and answer later. A success value that the codec cannot write answers the
// error "handler-failed".
class MethodResult {
public:
    explicit MethodResult(BinaryReply reply);
    void success(const QVariant &value = {});
    void error(const QString &code, const QString &message, const QVariant &details = {});
    void notImplemented();

private:
    std::shared_ptr<struct MethodResultState> state_;
};

using MethodHandler = std::function<void(const MethodCall &call, MethodResult result)>;

// A named method channel. The application side invokes; the host side sets a handler.
// The messenger must outlive the channel object (not its pending invokes).
class MethodChannel {
public:
    MethodChannel(BinaryMessenger &messenger, QString name);

    const QString &name() const { return name_; }

    // Sends the call and waits for the answer without blocking: the success value, or throws
    // ChannelError / NotImplementedError / DecodeError (a malformed answer) / EncodeError (arguments
    // the codec cannot write). When the link goes away before answering, it throws ChannelError
    // "channel-closed". The task needs neither this object nor the arguments after it starts.
    QCoro::Task<QVariant> invoke(const QString &method, const QVariant &arguments = {});

    // Answers the calls of the other side; an empty handler removes it. Bytes that are not a call
    // are answered with the error "malformed-call". A handler that throws answers (if it has not
    // yet): ChannelError -> that error, NotImplementedError -> not-implemented, anything else ->
    // "handler-failed" with the exception's text.
    void setHandler(MethodHandler handler);

private:
    BinaryMessenger &messenger_;
    QString name_;
};

} // namespace lumivare::channel
