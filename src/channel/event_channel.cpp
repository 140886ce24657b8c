/*
 * Carries a stream of events over a messenger, with EventSink producing and EventStream consuming
 * on the same channel name. The stream's listen and cancel travel as method calls that switch the
 * sink between sending and queueing. Events go back as encoded envelopes, which the stream decodes
 * and hands to its callbacks. Both sides buffer: the sink what is sent before a listener is known,
 * the stream what arrives after its own cancel. The stream's buffer is flushed when the answer to
 * listen comes in, so that answer has to arrive ahead of the sink's queued events.
 */
#include "channel/event_channel.h"

#include "channel/channel_log.h"
#include "channel/method_channel.h"

#include <QDebug>

#include <utility>

namespace lumivare::channel {

namespace {

const QString kListen = QStringLiteral("listen");
const QString kCancel = QStringLiteral("cancel");

} // namespace

// ---- EventStream -------------------------------------------------------------------------------

struct EventStream::State {
    QString name;
    // Cleared by the destructor of the stream. It is tested by receive and open because a running
    // callback can keep the state beyond the stream's life.
    bool alive = true;
    bool listening = false;
    OnEvent onEvent;
    OnError onError;
    // Envelopes that arrived while nobody listened, or while older ones still wait for the next
    // listener; always handed out before anything newer.
    std::deque<QByteArray> waiting;

    bool open() const { return alive && listening; }

    void reportError(const ChannelError &error)
    {
        if (OnError callback = onError) // a copy: the callback may cancel or destroy the stream
            callback(error);
    }

    void dispatch(const QByteArray &envelope)
    {
        if (envelope.isEmpty()) {
            reportError(ChannelError(QString::fromLatin1(kMalformedEventCode), QStringLiteral("an empty event")));
            return;
        }
        QVariant value;
        try {
            value = decodeAnswer(envelope, name);
        } catch (const DecodeError &e) {
            qCWarning(lcChannel) << name << e.what();
            reportError(ChannelError(QString::fromLatin1(kMalformedEventCode), QString::fromStdString(e.what())));
            return;
        } catch (const ChannelError &e) {
            reportError(e);
            return;
        }
        // Called through a copy, since the callback may call listen or cancel and so overwrite
        // onEvent while it runs.
        if (OnEvent callback = onEvent)
            callback(value);
    }

    // `self` keeps the state alive while callbacks run, even if they destroy the stream.
    static void receive(const std::shared_ptr<State> &self, const QByteArray &envelope)
    {
        if (!self->alive)
            return;
        // Direct delivery only when nothing older waits. If A arrives after a cancel, and B after
        // the next listen but before its answer, B queues behind A and flush hands out A, then B.
        if (self->listening && self->waiting.empty())
            self->dispatch(envelope);
        else
            self->waiting.push_back(envelope);
    }

    static void flush(const std::shared_ptr<State> &self)
    {
        // open is tested again in each round because a callback may cancel or destroy the stream;
        // after a cancel the rest stays for the next listener.
        while (self->open() && !self->waiting.empty()) {
            const QByteArray envelope = std::move(self->waiting.front());
            self->waiting.pop_front();
            self->dispatch(envelope);
        }
    }
};

EventStream::EventStream(BinaryMessenger &messenger, QString name)
    : messenger_(messenger), name_(std::move(name)), state_(std::make_shared<State>())
{
    state_->name = name_;
    std::weak_ptr<State> weak = state_;
    messenger_.setMessageHandler(name_, [weak](const QByteArray &message, BinaryReply) {
        if (const std::shared_ptr<State> self = weak.lock())
            State::receive(self, message);
    });
}

EventStream::~EventStream()
{
    state_->alive = false;
    state_->onEvent = {};
    state_->onError = {};
    messenger_.setMessageHandler(name_, {});
    // Sent only if the sink may still think that someone listens; without it the sink would go on
    // sending instead of queueing.
    if (state_->listening)
        messenger_.send(name_, encodeMethodCall(MethodCall{kCancel, {}}));
}

void EventStream::listen(OnEvent onEvent, OnError onError)
{
    const bool wasListening = state_->listening;
    state_->onEvent = std::move(onEvent);
    state_->onError = std::move(onError);
    state_->listening = true;
    if (wasListening)
        return;
    std::weak_ptr<State> weak = state_;
    messenger_.send(name_, encodeMethodCall(MethodCall{kListen, {}}), [weak](const QByteArray &answer) {
        const std::shared_ptr<State> self = weak.lock();
        // An answer that comes after a cancel is ignored, so the waiting envelopes are left for
        // the next listener.
        if (!self || !self->open())
            return;
        try {
            // Only the exceptions matter here; the value of a successful answer is dropped.
            decodeAnswer(answer, kListen);
        } catch (const ChannelError &e) {
            self->reportError(e);
        } catch (const DecodeError &e) {
            self->reportError(ChannelError(QString::fromLatin1(kMalformedEventCode), QString::fromStdString(e.what())));
        }
        // The producer answers before it sends what it queued, so whatever this side kept is older.
        State::flush(self);
    });
}

void EventStream::cancel()
{
    if (!state_->listening)
        return;
    state_->listening = false;
    state_->onEvent = {};
    state_->onError = {};
    messenger_.send(name_, encodeMethodCall(MethodCall{kCancel, {}}));
}

bool EventStream::isListening() const
{
    return state_->listening;
}

// ---- EventSink ---------------------------------------------------------------------------------

EventSink::EventSink(BinaryMessenger &messenger, QString name) : messenger_(messenger), name_(std::move(name))
{
    // The closure captures this, so the destructor has to remove the handler.
    messenger_.setMessageHandler(name_, [this](const QByteArray &message, BinaryReply reply) {
        MethodCall call;
        try {
            call = decodeMethodCall(message);
        } catch (const DecodeError &e) {
            qCWarning(lcChannel) << name_ << e.what();
            if (reply)
                reply(encodeError(QString::fromLatin1(kMalformedCallCode), QString::fromStdString(e.what())));
            return;
        }
        MethodResult result(std::move(reply));
        if (call.method == kListen) {
            listening_ = true;
            // Answered before the queue is sent: MessengerLink posts the answer and each event
            // once, in this order, so the stream sees the answer first.
            result.success();
            while (listening_ && !queue_.empty()) {
                const QByteArray envelope = std::move(queue_.front());
                queue_.pop_front();
                messenger_.send(name_, envelope);
            }
        } else if (call.method == kCancel) {
            listening_ = false;
            result.success();
        } else {
            result.notImplemented();
        }
    });
}

EventSink::~EventSink()
{
    messenger_.setMessageHandler(name_, {});
}

void EventSink::send(const QVariant &event)
{
    deliver(encodeSuccess(event));
}

void EventSink::sendError(const QString &code, const QString &message, const QVariant &details)
{
    deliver(encodeError(code, message, details));
}

void EventSink::deliver(const QByteArray &envelope)
{
    if (listening_)
        messenger_.send(name_, envelope);
    else
        queue_.push_back(envelope);
}

} // namespace lumivare::channel
