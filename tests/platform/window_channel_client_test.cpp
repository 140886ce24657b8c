/*
 * Tests MachineId and KioskWindow, the application's clients of the window channel, against a host
 * played by the fixture. A MessengerLink joins both ends in one process: the clients get
 * appSide(), while host_ sits on hostSide(), records each call in calls_ and replies through the
 * function last given to answerWith(). Replies come through the event loop, so the tests await the
 * clients' tasks or process events before they look at the results.
 */
#include "channel/binary_messenger.h"
#include "channel/method_channel.h"
#include "platform/kiosk_window.h"
#include "platform/machine_id.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::await;
using lumivare::testing::processEventsUntil;

namespace {

// The host's end of the window channel, answering as each test says.
class WindowChannelClientTest : public ::testing::Test {
protected:
    // Replaces the earlier handler, so a test can change the host's behaviour midway. The function
    // is copied into the handler because calls arrive after answerWith() has returned. The call is
    // recorded before it is answered, and calls_ keeps growing across handlers.
    void answerWith(std::function<void(channel::MethodResult &)> answer)
    {
        host_.setHandler([this, answer](const channel::MethodCall &call, channel::MethodResult result) {
            calls_.push_back(call);
            answer(result);
        });
    }

    // Declared before host_, which is built on its host side and has to be destroyed first.
    channel::MessengerLink link_;
    channel::MethodChannel host_{link_.hostSide(), "lumivare/window"};
    std::vector<channel::MethodCall> calls_;
};

TEST_F(WindowChannelClientTest, ConcurrentGetsShareOneHostCall)
{
    // Keeping the result without answering holds the first call open, so that the second get()
    // runs while it is pending.
    std::optional<channel::MethodResult> pending;
    answerWith([&](channel::MethodResult &result) { pending = result; });
    MachineId machineId(link_.appSide());
    auto first = machineId.get();
    auto second = machineId.get();
    ASSERT_TRUE(processEventsUntil([&] { return pending.has_value(); }));
    // Gives a second host call, if one had been made, the chance to arrive before the count.
    lumivare::testing::drainEvents();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].method, "machineId");
    EXPECT_FALSE(calls_[0].arguments.isValid());

    // The blanks and the line break around the id have to be trimmed off. The get() after the
    // answer is served from the kept value, as the count of one call shows.
    pending->success(QString("  6F1C2A9E-0B7D-4C55-9A3E-2D8F4B1C7E60\n"));
    EXPECT_EQ(await(std::move(first)), "6F1C2A9E-0B7D-4C55-9A3E-2D8F4B1C7E60");
    EXPECT_EQ(await(std::move(second)), "6F1C2A9E-0B7D-4C55-9A3E-2D8F4B1C7E60");
    EXPECT_EQ(await(machineId.get()), "6F1C2A9E-0B7D-4C55-9A3E-2D8F4B1C7E60");
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(WindowChannelClientTest, BlankMissingAndRefusedAnswersGiveNone)
{
    // A blank text, no value, a number, an error and an unknown method all come out as
    // std::nullopt; 42 is not turned into the text "42".
    const std::function<void(channel::MethodResult &)> answers[] = {
        [](channel::MethodResult &r) { r.success(QString("   ")); },
        [](channel::MethodResult &r) { r.success(); },
        [](channel::MethodResult &r) { r.success(42); },
        [](channel::MethodResult &r) { r.error("io", "no platform device"); },
        [](channel::MethodResult &r) { r.notImplemented(); },
    };
    for (const auto &answer : answers) {
        answerWith(answer);
        // A new MachineId for each answer, since one that already has its answer would not need to
        // ask the host again.
        MachineId machineId(link_.appSide());
        EXPECT_EQ(await(machineId.get()), std::nullopt);
    }
    host_.setHandler({}); // a host without the window channel
    MachineId machineId(link_.appSide());
    EXPECT_EQ(await(machineId.get()), std::nullopt);
}

TEST_F(WindowChannelClientTest, AMalformedAnswerFailsEveryGet)
{
    // Set on the messenger itself, below host_, because a MethodChannel would encode a well-formed
    // reply. Unlike an error reply, bytes that cannot be decoded reach the caller as an exception,
    // on a later get() as well.
    link_.hostSide().setMessageHandler("lumivare/window",
                                       [](const QByteArray &, channel::BinaryReply reply) { reply("\x42\x01"); });
    MachineId machineId(link_.appSide());
    auto first = machineId.get();
    EXPECT_THROW(await(std::move(first)), channel::DecodeError);
    EXPECT_THROW(await(machineId.get()), channel::DecodeError);

    KioskWindow kiosk(link_.appSide());
    EXPECT_THROW(await(kiosk.lock(true)), channel::DecodeError);
}

TEST_F(WindowChannelClientTest, KioskLockSendsTheTruthValueAndIgnoresAMissingHost)
{
    answerWith([](channel::MethodResult &r) { r.success(); });
    KioskWindow kiosk(link_.appSide());
    await(kiosk.lock(true));
    await(kiosk.lock(false));
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].method, "setKiosk");
    // The type is checked apart from the value, as toBool() would also accept a number such as 1.
    EXPECT_EQ(calls_[0].arguments.typeId(), QMetaType::Bool);
    EXPECT_TRUE(calls_[0].arguments.toBool());
    EXPECT_FALSE(calls_[1].arguments.toBool());

    answerWith([](channel::MethodResult &r) { r.error("kiosk", "cannot lock"); });
    EXPECT_NO_THROW(await(kiosk.lock(true)));
    host_.setHandler({});
    EXPECT_NO_THROW(await(kiosk.lock(true)));
}

} // namespace
