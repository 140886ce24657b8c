/*
 * Drives an EventSink on the host side and an EventStream on the app side of one MessengerLink.
 * Events sent before the sink knows of a listener wait in its queue, and delivery happens only
 * while the event loop runs, so the tests mix sends with drainEvents or processEventsUntil before
 * they check. Several tests send consecutive numbers and compare the whole received list, which
 * shows loss, repetition and reordering at once. The last tests destroy the stream while messages
 * are on their way or from inside its own callback.
 */
#include "channel/event_channel.h"
#include "channel/method_channel.h"
#include "channel_values.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace lumivare;
using namespace lumivare::channel;
using lumivare::testing::drainEvents;
using lumivare::testing::processEventsUntil;

namespace {

const QString kName = QStringLiteral("test/camera/events");

class EventChannelTest : public ::testing::Test {
protected:
    // What the stream received, in order: event values as numbers, errors as "E:code".
    QStringList received;

    void listen(EventStream &events)
    {
        events.listen([this](const QVariant &event) { received.append(event.toString()); },
                      [this](const ChannelError &error) { received.append("E:" + error.code()); });
    }

    // The range is half open, as in numbers(): sendNumbers(0, 3) sends "0", "1" and "2", and a
    // following sendNumbers(3, 4) goes on without a gap.
    void sendNumbers(int from, int to)
    {
        for (int i = from; i < to; ++i)
            sink.send(QString::number(i));
    }

    static QStringList numbers(int from, int to)
    {
        QStringList out;
        for (int i = from; i < to; ++i)
            out.append(QString::number(i));
        return out;
    }

    // The link is declared before the sink and the stream, which are built from its two sides.
    // Members are destroyed in reverse order, so it also outlives both.
    MessengerLink link;
    EventSink sink{link.hostSide(), kName};
    EventStream stream{link.appSide(), kName};
};

} // namespace

TEST_F(EventChannelTest, QueuesUntilListenAndAgainAfterCancel)
{
    sendNumbers(0, 3);
    drainEvents();
    EXPECT_EQ(sink.queuedCount(), 3);
    EXPECT_TRUE(received.isEmpty());

    listen(stream);
    EXPECT_TRUE(received.isEmpty()); // nothing inside listen itself
    ASSERT_TRUE(processEventsUntil([&] { return received.size() == 3; }));
    EXPECT_TRUE(sink.hasListener());
    EXPECT_EQ(sink.queuedCount(), 0);
    sendNumbers(3, 4);
    drainEvents();
    EXPECT_EQ(received, numbers(0, 4));

    // cancel() changes the stream at once, but the sink learns of it only when the loop runs. That
    // is why isListening() is checked before drainEvents() and hasListener() after it.
    stream.cancel();
    EXPECT_FALSE(stream.isListening());
    drainEvents();
    EXPECT_FALSE(sink.hasListener());
    sendNumbers(4, 6);
    drainEvents();
    EXPECT_EQ(sink.queuedCount(), 2);
    EXPECT_EQ(received, numbers(0, 4));

    listen(stream);
    drainEvents();
    sendNumbers(6, 7);
    drainEvents();
    // 4 and 5 waited in the sink's queue and 6 was sent live after the second listen, so the list
    // runs on from 3 without a gap.
    EXPECT_EQ(received, numbers(0, 7));
}

TEST_F(EventChannelTest, EventsInFlightAtCancelWaitForTheNextListener)
{
    listen(stream);
    drainEvents();
    sendNumbers(0, 1); // on its way
    stream.cancel();
    sendNumbers(1, 2); // the host has not seen the cancel yet
    drainEvents();
    sendNumbers(2, 3); // queued by the host
    drainEvents();
    EXPECT_TRUE(received.isEmpty());
    // Only 2 is in the sink's queue. 0 and 1 had left the sink before it saw the cancel, yet they
    // must not reach the cancelled callback, and they have to come first after the next listen.
    EXPECT_EQ(sink.queuedCount(), 1);

    listen(stream);
    sendNumbers(3, 4); // sent before the host sees the listen
    drainEvents();
    EXPECT_EQ(received, numbers(0, 4));
}

TEST_F(EventChannelTest, CancelInsideACallbackLosesNothing)
{
    sendNumbers(0, 5);
    stream.listen([&](const QVariant &event) {
        received.append(event.toString());
        if (event.toString() == "1")
            stream.cancel();
    });
    drainEvents();
    // The cancel takes effect in the middle of delivery: 0 and 1 are received, while 2, 3 and 4
    // are kept for the listener that follows.
    EXPECT_EQ(received, numbers(0, 2));
    listen(stream);
    drainEvents();
    EXPECT_EQ(received, numbers(0, 5));
}

TEST_F(EventChannelTest, ErrorEventsKeepTheirPlace)
{
    sink.send("0");
    // The error is sent between two values while nobody listens, so it has to wait in the same
    // order as the values around it.
    sink.sendError("hdmi", "The capture card is not connected", QVariantMap{{"id", "v0"}});
    listen(stream);
    sink.send("1");
    drainEvents();
    EXPECT_EQ(received, (QStringList{"0", "E:hdmi", "1"}));
}

TEST_F(EventChannelTest, ManyEventsArriveInOrder)
{
    sendNumbers(0, 5000);
    listen(stream);
    sendNumbers(5000, 10000);
    ASSERT_TRUE(processEventsUntil([&] { return received.size() >= 10000; }));
    // The wait above ends at 10000 events. Draining once more lets any surplus event arrive, so a
    // duplicate would fail the comparison.
    drainEvents();
    EXPECT_EQ(received, numbers(0, 10000));
}

TEST_F(EventChannelTest, EventsKeepTheirValues)
{
    const QVariant shot = QVariantMap{{"type", "shot"}, {"path", QStringLiteral("/home/thợ ảnh/DSCF0001.JPG")}};
    const QVariant frame = QVariantMap{{"type", "liveview"}, {"jpeg", QByteArray(200000, '\xd8')}};
    QVariantList got;
    sink.send(shot);
    sink.send(frame);
    stream.listen([&](const QVariant &event) { got.append(event); });
    ASSERT_TRUE(processEventsUntil([&] { return got.size() == 2; }));
    EXPECT_TRUE(lumivare::testing::sameValue(got[0], shot));
    EXPECT_TRUE(lumivare::testing::sameValue(got[1], frame));
}

TEST_F(EventChannelTest, MalformedEventsReachOnErrorAndTheStreamGoesOn)
{
    listen(stream);
    drainEvents();
    // These two messages go straight through the link, past the sink, so the stream gets bytes
    // that do not decode. The first one announces more content than it has.
    link.hostSide().send(kName, "\x08\x02\x03");
    // An empty message counts as malformed too and does not end the stream: "0" still arrives
    // after it.
    link.hostSide().send(kName, QByteArray());
    sink.send("0");
    drainEvents();
    EXPECT_EQ(received, (QStringList{"E:malformed-event", "E:malformed-event", "0"}));
}

TEST_F(EventChannelTest, ProducerAnswersOnlyListenAndCancel)
{
    // A plain method channel on the same name reaches the sink, which takes its listen and cancel
    // calls there and refuses other methods such as "pause".
    MethodChannel control(link.appSide(), kName);
    std::optional<bool> notImplemented;
    // The channel and the result slot are parameters, not captures: the lambda object is gone
    // after this statement, while the coroutine may still be suspended and would then read dead
    // captures.
    auto task = [](MethodChannel &channel, std::optional<bool> &refused) -> QCoro::Task<> {
        try {
            co_await channel.invoke("pause");
            refused = false;
        } catch (const NotImplementedError &) {
            refused = true;
        }
    }(control, notImplemented);
    ASSERT_TRUE(processEventsUntil([&] { return notImplemented.has_value(); }));
    EXPECT_TRUE(*notImplemented);
    EXPECT_FALSE(sink.hasListener());
}

TEST(EventChannel, ListenWithoutProducerReportsNotImplemented)
{
    MessengerLink link;
    EventStream stream(link.appSide(), kName);
    std::optional<QString> code;
    stream.listen([](const QVariant &) {}, [&](const ChannelError &e) { code = e.code(); });
    ASSERT_TRUE(processEventsUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, kNotImplementedCode);
}

TEST(EventChannelLifetime, DestroyedStreamIsNeverCalledBack)
{
    MessengerLink link;
    EventSink sink(link.hostSide(), kName);
    int calls = 0;

    // Destroyed with events on their way.
    auto stream = std::make_unique<EventStream>(link.appSide(), kName);
    stream->listen([&](const QVariant &) { ++calls; }, [&](const ChannelError &) { ++calls; });
    // Lets the host see the listen, so that the next two sends leave the sink at once and are in
    // flight when the stream is destroyed.
    drainEvents();
    sink.send(1);
    sink.sendError("e", "m");
    stream.reset();
    drainEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sink.hasListener()); // the destructor cancelled

    // Destroyed before the answer to its listen arrived.
    sink.send(2);
    stream = std::make_unique<EventStream>(link.appSide(), kName);
    stream->listen([&](const QVariant &) { ++calls; });
    stream.reset();
    drainEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sink.hasListener());
    EXPECT_EQ(sink.queuedCount(), 0); // delivered to a stream that was gone: listen then cancel
}

TEST(EventChannelLifetime, StreamMayDestroyItselfInsideItsCallback)
{
    MessengerLink link;
    EventSink sink(link.hostSide(), kName);
    for (int i = 0; i < 5; ++i)
        sink.send(i);
    auto stream = std::make_unique<EventStream>(link.appSide(), kName);
    QVariantList got;
    stream->listen([&](const QVariant &event) {
        got.append(event);
        if (event.toInt() == 1)
            stream.reset();
    });
    drainEvents();
    // An assertion that ends the test, because got[1] below needs two items. Events 2, 3 and 4
    // must not reach the callback once the stream is gone.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[1].toInt(), 1);
    EXPECT_FALSE(stream);
}
