/*
 * Builds calls with answers on top of a messenger. On the calling side invoke encodes the call and
 * suspends in AnswerAwaiter until the reply closure is called or dropped, then decodes the answer
 * or throws. On the handling side setHandler registers a closure that decodes the call, runs the
 * handler and turns exceptions into error answers. MethodResult lets at most one answer through,
 * and its shared state sends an empty one if it dies unanswered. PendingAnswer has no lock, so
 * replies have to run on the thread that called invoke.
 */
#include "channel/method_channel.h"

#include "channel/channel_log.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <coroutine>
#include <optional>
#include <utility>

namespace lumivare::channel {

struct MethodResultState {
    BinaryReply reply;
    bool answered = false;

    void answer(const QByteArray &bytes)
    {
        if (answered)
            return;
        // Set before the call, so a second answer given from inside the reply is ignored. Moving
        // the reply out also frees what it captured as soon as the call is over.
        answered = true;
        if (BinaryReply r = std::exchange(reply, {}))
            r(bytes);
    }

    ~MethodResultState() { answer(QByteArray()); } // dropped unanswered: not implemented
};

MethodResult::MethodResult(BinaryReply reply) : state_(std::make_shared<MethodResultState>())
{
    state_->reply = std::move(reply);
}

void MethodResult::success(const QVariant &value)
{
    // Checked here too, so that a late result is neither encoded nor logged as an encoding
    // failure.
    if (state_->answered)
        return;
    QByteArray bytes;
    try {
        bytes = encodeSuccess(value);
    } catch (const EncodeError &e) {
        qCWarning(lcChannel) << "cannot encode a method result:" << e.what();
        // A value that cannot be encoded still has to yield an answer, so the caller gets an error
        // in its place.
        bytes = encodeError(QString::fromLatin1(kHandlerFailedCode), QString::fromStdString(e.what()));
    }
    state_->answer(bytes);
}

void MethodResult::error(const QString &code, const QString &message, const QVariant &details)
{
    if (state_->answered)
        return;
    QByteArray bytes;
    try {
        bytes = encodeError(code, message, details);
    } catch (const EncodeError &e) {
        qCWarning(lcChannel) << "cannot encode the details of an error answer:" << e.what();
        // The details are the only part that can hold an unsupported type, so they are dropped and
        // the code and message kept.
        bytes = encodeError(code, message);
    }
    state_->answer(bytes);
}

void MethodResult::notImplemented()
{
    state_->answer(QByteArray());
}

namespace {

// What one invoke is waiting for. The reply closure owns a guard; when the messenger drops the
// reply without calling it (the link went away), the guard wakes the waiting coroutine with
// "channel-closed" instead of leaving it suspended for ever.
struct PendingAnswer {
    // An empty byte array is a real answer (not implemented), so optional is needed to tell it
    // from no answer yet.
    std::optional<QByteArray> answer;
    bool closed = false;
    std::coroutine_handle<> waiting;
};

class ReplyGuard {
public:
    explicit ReplyGuard(std::shared_ptr<PendingAnswer> pending) : pending_(std::move(pending)) {}
    ReplyGuard(const ReplyGuard &) = delete;
    ReplyGuard &operator=(const ReplyGuard &) = delete;

    ~ReplyGuard()
    {
        if (pending_->answer || pending_->closed)
            return;
        pending_->closed = true;
        // No handle yet means that await_suspend is still running; it sees closed after send
        // returns.
        if (std::coroutine_handle<> waiting = std::exchange(pending_->waiting, {})) {
            // Not from inside whatever is destroying the reply (often the link's destructor).
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
            else
                waiting.resume();
        }
    }

    void answer(const QByteArray &bytes)
    {
        if (pending_->answer || pending_->closed)
            return; // a messenger that answers twice
        pending_->answer = bytes;
        if (std::coroutine_handle<> waiting = std::exchange(pending_->waiting, {}))
            waiting.resume();
    }

private:
    std::shared_ptr<PendingAnswer> pending_;
};

class AnswerAwaiter {
public:
    AnswerAwaiter(BinaryMessenger &messenger, QString channel, QByteArray message)
        : messenger_(messenger), channel_(std::move(channel)), message_(std::move(message)),
          pending_(std::make_shared<PendingAnswer>())
    {
    }

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> waiting)
    {
        // Held by shared_ptr since std::function needs a copyable closure and the guard is not
        // copyable; its destructor runs when the last copy of the closure goes.
        auto guard = std::make_shared<ReplyGuard>(pending_);
        messenger_.send(channel_, message_, [guard](const QByteArray &answer) { guard->answer(answer); });
        // Leaves the closure as the only owner. If send has already dropped it, the guard's
        // destructor runs here and sets closed in time for the test below.
        guard.reset();
        if (pending_->answer || pending_->closed)
            return false; // answered (or dropped) inside send
        pending_->waiting = waiting;
        return true;
    }

    QByteArray await_resume()
    {
        if (!pending_->answer)
            throw ChannelError(QString::fromLatin1(kChannelClosedCode),
                               QStringLiteral("the channel \"%1\" closed before the answer arrived").arg(channel_));
        return *pending_->answer;
    }

private:
    BinaryMessenger &messenger_;
    QString channel_;
    QByteArray message_;
    std::shared_ptr<PendingAnswer> pending_;
};

} // namespace

MethodChannel::MethodChannel(BinaryMessenger &messenger, QString name) : messenger_(messenger), name_(std::move(name))
{
}

QCoro::Task<QVariant> MethodChannel::invoke(const QString &method, const QVariant &arguments)
{
    // Copies first: the references may not outlive the first suspension.
    const QString methodName = method;
    QByteArray message = encodeMethodCall(MethodCall{methodName, arguments});
    // After this line only locals are used, so the MethodChannel may be destroyed while the answer
    // is awaited.
    const QByteArray answer = co_await AnswerAwaiter(messenger_, name_, std::move(message));
    co_return decodeAnswer(answer, methodName);
}

void MethodChannel::setHandler(MethodHandler handler)
{
    if (!handler) {
        messenger_.setMessageHandler(name_, {});
        return;
    }
    messenger_.setMessageHandler(
        name_, [name = name_, handler = std::move(handler)](const QByteArray &message, BinaryReply reply) {
            MethodCall call;
            try {
                call = decodeMethodCall(message);
            } catch (const DecodeError &e) {
                qCWarning(lcChannel) << name << e.what();
                if (reply)
                    reply(encodeError(QString::fromLatin1(kMalformedCallCode), QString::fromStdString(e.what())));
                return;
            }
            // Created outside the try so that the catch clauses can answer through it. If the
            // handler answered before it threw, that first answer stands.
            MethodResult result(std::move(reply));
            // Nothing may escape into the event loop that delivered the message.
            try {
                handler(call, result);
            } catch (const NotImplementedError &) {
                result.notImplemented();
            } catch (const ChannelError &e) {
                result.error(e.code(), e.message(), e.details());
            } catch (const std::exception &e) {
                qCWarning(lcChannel) << name << call.method << "failed:" << e.what();
                result.error(QString::fromLatin1(kHandlerFailedCode), QString::fromStdString(e.what()));
            } catch (...) {
                qCWarning(lcChannel) << name << call.method << "failed";
                result.error(QString::fromLatin1(kHandlerFailedCode), QStringLiteral("unknown exception"));
            }
        });
}

} // namespace lumivare::channel
