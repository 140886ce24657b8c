#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace lumivare::channel {

// An answer to a message; an empty answer means "no handler" (the sender treats it as not
// implemented).
using BinaryReply = std::function<void(const QByteArray &answer)>;
using BinaryHandler = std::function<void(const QByteArray &message, BinaryReply reply)>;

// One end of the link between the application logic and the host. Only encoded bytes cross it.
class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;
    // Sends a message on a named channel to the other end; reply (if any) receives its answer.
    virtual void send(const QString &channel, const QByteArray &message, BinaryReply reply = {}) = 0;
    // Handles the messages that the other end sends on a channel; an empty handler removes it.
    virtual void setMessageHandler(const QString &channel, BinaryHandler handler) = 0;
};

// Two connected ends in one process. A message is delivered by the event loop of the thread that
// owns the link (the UI thread), never inside send, so both sides see messages in the order they
// were sent and a handler never runs re-entrantly inside its caller.
class MessengerLink : public QObject {
    Q_OBJECT
public:
    MessengerLink();
    ~MessengerLink() override;

    BinaryMessenger &appSide();
    BinaryMessenger &hostSide();

private:
    class End;
    std::unique_ptr<End> app_;
    std::unique_ptr<End> host_;
};

} // namespace lumivare::channel
