/*
 * Sends calls from a MethodChannel on the app side of a MessengerLink to one of the same name on
 * the host side and checks what comes back. outcomeOf turns the result or the exception of an
 * invoke into an Outcome, so the tests compare fields instead of catching. run waits for that
 * Outcome, while storeOutcome lets a test go on and act while the call is still open. Some tests
 * go below the channel with raw bytes, and the last ones destroy the channel or the link during a
 * call.
 */
#include "channel/method_channel.h"
#include "channel_values.h"
#include "support/event_loop.h"

#include <QSize>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace lumivare;
using namespace lumivare::channel;
using lumivare::testing::describe;
using lumivare::testing::sameValue;

namespace {

const QString kName = QStringLiteral("test/camera");

// outcomeOf sets exactly one of value, errorCode, notImplemented, decodeError and encodeError; the
// error message and details belong to errorCode. A value that holds an invalid QVariant is a
// success with a null answer, which differs from an empty optional.
struct Outcome {
    std::optional<QVariant> value;
    std::optional<QString> errorCode;
    QString errorMessage;
    QVariant errorDetails;
    bool notImplemented = false;
    std::optional<std::string> decodeError;
    std::optional<std::string> encodeError;
};

// The task is taken by value, so it lives in the coroutine frame until the await is over.
// Exceptions of types not listed below are not turned into an Outcome and leave through the
// returned task.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<QVariant> task)
{
    Outcome out;
    try {
        out.value = co_await task;
    } catch (const NotImplementedError &) {
        out.notImplemented = true;
    } catch (const ChannelError &e) {
        out.errorCode = e.code();
        out.errorMessage = e.message();
        out.errorDetails = e.details();
    } catch (const DecodeError &e) {
        out.decodeError = e.what();
    } catch (const EncodeError &e) {
        out.encodeError = e.what();
    }
    co_return out;
}

// Waits for the task in the background (a coroutine with no captures, so nothing dangles).
QCoro::Task<> storeOutcome(std::optional<Outcome> &slot, QCoro::Task<QVariant> task)
{
    // The slot is filled only once the call has ended, so has_value() tells the tests that it is
    // done. It is a reference, and the caller has to keep it alive until then.
    slot = co_await outcomeOf(std::move(task));
}

Outcome run(QCoro::Task<QVariant> task)
{
    return lumivare::testing::await(outcomeOf(std::move(task)));
}

class MethodChannelTest : public ::testing::Test {
protected:
    // Declared first, so that the link outlives the two channels built on its sides.
    MessengerLink link;
    MethodChannel app{link.appSide(), kName};
    MethodChannel host{link.hostSide(), kName};
};

} // namespace

TEST_F(MethodChannelTest, AnswersSuccessErrorAndNotImplemented)
{
    std::optional<QString> destination;
    host.setHandler([&](const MethodCall &call, MethodResult result) {
        // For a call without arguments toMap() gives an empty map and value() an invalid QVariant,
        // so the type check below leaves destination as it was.
        const QVariant d = call.arguments.toMap().value("destination");
        if (d.metaType().id() == QMetaType::QString)
            destination = d.toString();
        if (call.method == "start")
            result.success();
        else if (call.method == "videoInputs")
            result.success(QVariantList{QVariantMap{{"id", "v0"}, {"name", "Cam Link"}}});
        else if (call.method == "capture")
            result.error("capture", "No camera connected", QVariantMap{{"step", 1}});
        // anything else: the result is dropped unanswered
    });

    const Outcome started = run(app.invoke("start", QVariantMap{{"destination", "/tmp/Ảnh"}}));
    ASSERT_TRUE(started.value);
    // success() without an argument arrives as a null value, not as a missing answer.
    EXPECT_FALSE(started.value->isValid());
    EXPECT_EQ(destination, "/tmp/Ảnh");

    const Outcome inputs = run(app.invoke("videoInputs"));
    ASSERT_TRUE(inputs.value);
    EXPECT_TRUE(sameValue(*inputs.value, QVariantList{QVariantMap{{"id", "v0"}, {"name", "Cam Link"}}}))
        << describe(*inputs.value);

    const Outcome captured = run(app.invoke("capture"));
    EXPECT_EQ(captured.errorCode, "capture");
    EXPECT_EQ(captured.errorMessage, "No camera connected");
    EXPECT_TRUE(sameValue(captured.errorDetails, QVariantMap{{"step", 1}}));

    const Outcome unknown = run(app.invoke("frobnicate", QVariantMap{{"destination", "/srv/x"}}));
    // No branch of the handler answered, so the dropped result itself has to tell the caller.
    // Otherwise this invoke would go on waiting.
    EXPECT_TRUE(unknown.notImplemented);
    EXPECT_FALSE(unknown.errorCode);
    EXPECT_EQ(destination, "/srv/x"); // the handler still saw the call
}

TEST_F(MethodChannelTest, ChannelWithoutHandlerIsNotImplemented)
{
    EXPECT_TRUE(run(app.invoke("start")).notImplemented);
    host.setHandler([](const MethodCall &, MethodResult result) { result.success(1); });
    EXPECT_TRUE(run(app.invoke("start")).value);
    // An empty handler takes the channel back to the state before the first setHandler.
    host.setHandler({});
    EXPECT_TRUE(run(app.invoke("start")).notImplemented);
}

TEST_F(MethodChannelTest, AnswersOnceAndMayAnswerLater)
{
    std::optional<MethodResult> kept;
    host.setHandler([&](const MethodCall &, MethodResult result) {
        // The copy and the original stand for the same call. Whichever answers first wins, so the
        // two answers through kept below have no effect and the caller sees "too-early".
        kept = result;
        result.error("too-early", "ignored later"); // this is the answer
        kept->success("ignored");
        kept->notImplemented();
    });
    EXPECT_EQ(run(app.invoke("a")).errorCode, "too-early");
    kept.reset();

    // The handler returns without answering, but the stored copy keeps the call open, so it does
    // not end as not implemented the way a dropped result does.
    host.setHandler([&](const MethodCall &, MethodResult result) { kept = result; });
    std::optional<Outcome> late;
    auto waiting = storeOutcome(late, app.invoke("capture"));
    lumivare::testing::drainEvents();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(late); // not blocked, still waiting
    kept->success(42);
    kept->success(43);
    ASSERT_TRUE(lumivare::testing::processEventsUntil([&] { return late.has_value(); }));
    ASSERT_TRUE(late->value);
    EXPECT_TRUE(sameValue(*late->value, 42));
}

TEST_F(MethodChannelTest, HandlerExceptionsBecomeAnswers)
{
    // The result parameter is unnamed, so the exception is the only thing that can decide the
    // answer.
    host.setHandler([](const MethodCall &call, MethodResult) {
        if (call.method == "channelError")
            throw ChannelError("denied", "Camera access was not allowed");
        if (call.method == "notImplemented")
            throw NotImplementedError(call.method);
        if (call.method == "throws")
            throw std::runtime_error("boom");
        // An int is not a std::exception and has no message, yet the caller must still get
        // kHandlerFailedCode.
        throw 7;
    });
    const Outcome denied = run(app.invoke("channelError"));
    EXPECT_EQ(denied.errorCode, "denied");
    EXPECT_EQ(denied.errorMessage, "Camera access was not allowed");
    EXPECT_TRUE(run(app.invoke("notImplemented")).notImplemented);
    const Outcome failed = run(app.invoke("throws"));
    EXPECT_EQ(failed.errorCode, kHandlerFailedCode);
    EXPECT_EQ(failed.errorMessage, "boom");
    EXPECT_EQ(run(app.invoke("other")).errorCode, kHandlerFailedCode);
}

TEST_F(MethodChannelTest, ValuesTheCodecCannotWriteFailClearly)
{
    host.setHandler([](const MethodCall &, MethodResult result) { result.success(QVariant::fromValue(QSize(1, 2))); });
    // The failure happens on the host while it writes the answer. The caller must get an error for
    // it and not be left waiting.
    EXPECT_EQ(run(app.invoke("size")).errorCode, kHandlerFailedCode);

    const Outcome unsent = run(app.invoke("x", QVariantMap{{"size", QSize(1, 2)}}));
    // Here the arguments cannot be written, so the error appears on the app side as an EncodeError
    // and the text has to name the type.
    ASSERT_TRUE(unsent.encodeError);
    EXPECT_NE(unsent.encodeError->find("QSize"), std::string::npos) << *unsent.encodeError;
}

TEST_F(MethodChannelTest, MalformedBytesInEitherDirectionAreErrors)
{
    // A host that answers garbage: the invoke throws DecodeError.
    link.hostSide().setMessageHandler(kName, [](const QByteArray &, BinaryReply reply) { reply("\x08\x05\x00"); });
    const Outcome garbled = run(app.invoke("start"));
    ASSERT_TRUE(garbled.decodeError);
    EXPECT_NE(garbled.decodeError->find("malformed"), std::string::npos);

    // An app that sends garbage: the handler is not called, the answer is "malformed-call".
    bool called = false;
    // Gives the name back to host's own handler, in place of the raw one set above.
    host.setHandler([&](const MethodCall &, MethodResult result) {
        called = true;
        result.success();
    });
    std::optional<QByteArray> answer;
    // 06 announces a string and 09 its size, but only the one byte 61 follows. The answer below
    // therefore has to mention "truncated".
    link.appSide().send(kName, "\x06\x09\x61", [&](const QByteArray &bytes) { answer = bytes; });
    ASSERT_TRUE(lumivare::testing::processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(called);
    try {
        // An error answer comes out of decodeAnswer as an exception, so reaching the next line
        // means that the host reported success.
        decodeAnswer(*answer, "?");
        ADD_FAILURE() << "no error";
    } catch (const ChannelError &e) {
        EXPECT_EQ(e.code(), kMalformedCallCode);
        EXPECT_NE(e.message().indexOf("truncated"), -1) << e.message().toStdString();
    }
}

TEST_F(MethodChannelTest, CallsArriveInOrderAndAnswersFindTheirCaller)
{
    QVariantList seen;
    host.setHandler([&](const MethodCall &call, MethodResult result) {
        seen.append(call.arguments);
        result.success(call.arguments.toInt() * 10);
    });
    constexpr int kCalls = 500;
    // Sized once before the loop, because the coroutines keep references to the elements and
    // growing the vector would leave these dangling.
    std::vector<std::optional<QVariant>> answers(kCalls);
    std::vector<QCoro::Task<>> tasks;
    // Channel, slot and number are passed as parameters, since the lambda object dies after each
    // round while its coroutine is still waiting.
    for (int i = 0; i < kCalls; ++i)
        tasks.push_back([](MethodChannel &channel, std::optional<QVariant> &slot, int n) -> QCoro::Task<> {
            slot = co_await channel.invoke(QStringLiteral("n"), n);
        }(app, answers[i], i));
    // Waits for the last call only. The drain after it lets stray calls arrive, so that the count
    // of seen also catches duplicates.
    ASSERT_TRUE(lumivare::testing::processEventsUntil([&] { return answers.back().has_value(); }));
    lumivare::testing::drainEvents();
    ASSERT_EQ(seen.size(), kCalls);
    for (int i = 0; i < kCalls; ++i) {
        EXPECT_EQ(seen[i].toInt(), i);
        ASSERT_TRUE(answers[i]) << i;
        // The factor ties each answer to its call: slot 7 must hold 70, and an answer given to the
        // wrong caller would show.
        EXPECT_EQ(answers[i]->toInt(), i * 10);
    }
}

TEST(MethodChannelLifetime, InvokeOutlivesItsTemporariesAndChannel)
{
    MessengerLink link;
    MethodChannel host(link.hostSide(), kName);
    host.setHandler(
        [](const MethodCall &call, MethodResult result) { result.success(call.method + call.arguments.toString()); });
    std::optional<Outcome> out;
    {
        auto app = std::make_unique<MethodChannel>(link.appSide(), kName);
        // Started, not awaited: the method name and arguments are temporaries gone after this line.
        auto task =
            outcomeOf(app->invoke(QStringLiteral("echo-") + QString::number(7), QVariant(QStringLiteral("-arg"))));
        // The channel goes away while the call is open. The answer must still arrive, so the
        // pending invoke may not depend on the channel object.
        app.reset();
        out = lumivare::testing::await(std::move(task));
    }
    ASSERT_TRUE(out->value);
    EXPECT_EQ(out->value->toString(), "echo-7-arg");
}

TEST(MethodChannelLifetime, LinkDestroyedWhileWaitingEndsTheInvokeWithChannelClosed)
{
    struct Case {
        const char *name;
        bool hostKeepsTheCall; // the link dies after delivering the call (else with the call in flight)
    };
    // In the first case the event loop does not run between the invoke and the end of the link, so
    // the handler has not seen the call. In the second the handler has run and kept holds the open
    // result.
    for (const Case c : {Case{"call in flight", false}, Case{"answer pending", true}}) {
        auto link = std::make_unique<MessengerLink>();
        MethodChannel host(link->hostSide(), kName);
        std::optional<MethodResult> kept;
        host.setHandler([&](const MethodCall &, MethodResult result) { kept = result; });
        MethodChannel app(link->appSide(), kName);
        std::optional<Outcome> out;
        auto waiting = storeOutcome(out, app.invoke("capture"));
        if (c.hostKeepsTheCall) {
            ASSERT_TRUE(lumivare::testing::processEventsUntil([&] { return kept.has_value(); })) << c.name;
        }
        host.setHandler({});
        // Both channels and the kept result outlive the link from here on, so answering and
        // destroying them has to work without it.
        link.reset();
        if (kept)
            kept->success("too late"); // must go nowhere
        kept.reset();
        // The invoke does not have to end inside link.reset(), so the loop runs until the outcome
        // is there. Both cases must then report the same code, and the late success must not show
        // up as a value.
        ASSERT_TRUE(lumivare::testing::processEventsUntil([&] { return out.has_value(); })) << c.name;
        EXPECT_EQ(out->errorCode, kChannelClosedCode) << c.name;
        EXPECT_FALSE(out->value) << c.name;
    }
}
