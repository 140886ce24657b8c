#pragma once

#include "channel/binary_messenger.h"
#include "channel/method_codec.h"

#include <QVariant>

#include <deque>
#include <functional>
#include <memory>

namespace lumivare::channel {

// The receiving end of a named event channel (the application side). listen sends "listen"
// to the producer, which then delivers its queued events in order; cancel sends "cancel".
//
// Wire: "listen" and "cancel" are method calls (no arguments) from this side on the channel's
// name; each event comes from the producer on the same name as a success envelope of the method
// codec (an error event as an error envelope).
//
// Callbacks run only when the messenger delivers a message (with MessengerLink, from the event
// loop; never inside listen or cancel). Events that arrive while nobody listens (sent by the
// producer before it saw a cancel) are kept and handed, in order and ahead of everything later,
// to the next listener, so a cancel followed by a listen loses nothing. A second listen while listening only replaces
// the callbacks. A failed "listen" (for example no producer) and bytes that are not an event reach onError (code
// "malformed-event" for the latter). The stream may be destroyed at any time, also inside its own callbacks; it is
// never called back afterwards. One stream per channel name and messenger; the messenger must
// outlive the stream.
class EventStream {
public:
    using OnEvent = std::function<void(const QVariant &event)>;
    using OnError = std::function<void(const ChannelError &error)>;

    EventStream(BinaryMessenger &messenger, QString name);
    ~EventStream();

    void listen(OnEvent onEvent, OnError onError = {});
    void cancel();
    bool isListening() const;

private:
    struct State;

    BinaryMessenger &messenger_;
    QString name_;
    std::shared_ptr<State> state_; // callbacks, buffered events; the message handler holds it weakly
};

// The producing end of a named event channel (the host side). Events sent while nobody listens
// are queued without limit and delivered in order when a listener attaches; after a cancel they
// queue again. It answers "listen" and "cancel" (both with null, also when repeated) and any other
// method with not-implemented. The messenger must outlive the sink. send throws EncodeError for an
// event the codec cannot write (nothing is queued then).
class EventSink {
public:
    EventSink(BinaryMessenger &messenger, QString name);
    ~EventSink();

    void send(const QVariant &event);
    void sendError(const QString &code, const QString &message, const QVariant &details = {});
    bool hasListener() const { return listening_; }
    int queuedCount() const { return static_cast<int>(queue_.size()); }

private:
    void deliver(const QByteArray &envelope);

    BinaryMessenger &messenger_;
    QString name_;
    bool listening_ = false;
    std::deque<QByteArray> queue_;
};

} // namespace lumivare::channel
