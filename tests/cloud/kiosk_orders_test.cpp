// Bookings at the backend: lookup, redeem, the phone remote shutter, finish and upload reports.
#include "cloud/backend_rig.h"

#include <QJsonArray>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

class KioskOrdersTest : public BackendRig {
protected:
    // Hands back the order that the backend holds, so a test that keeps the reference sees what
    // later calls change, such as finishedShots.
    FakeStudioBackend::Order &booking()
    {
        FakeStudioBackend::Order order;
        order.pin = "123456";
        order.id = "o/1"; // a slash, so the id must go into paths encoded
        order.code = "LV-7";
        order.customerName = "An";
        order.minutes = 20;
        order.total = 350000;
        order.drive = {.folderId = "f", .originalsId = "o", .editedId = "e", .account = "studio@example.com"};
        return backend.addOrder(order);
    }
};

TEST_F(KioskOrdersTest, LookupThenRedeem)
{
    booking();
    const OnlineOrderPreview preview = await(orders->lookup("123456"));
    EXPECT_EQ(preview.code, "LV-7");
    EXPECT_EQ(preview.total, 350000);
    EXPECT_FALSE(preview.resuming());

    const RedeemResult redeemed = await(orders->redeem("123456"));
    EXPECT_EQ(redeemed.order.id, "o/1");
    // The booking has 20 minutes and the manual clock has not moved since the redeem, so the end
    // is exactly 1200 seconds from now.
    EXPECT_EQ(redeemed.order.endsAt, clock.now().addSecs(20 * 60));
    EXPECT_EQ(redeemed.warnMinutes, 2);
    EXPECT_EQ(redeemed.qrSeconds, 60);
    EXPECT_TRUE(await(orders->lookup("123456")).resuming());

    // The booking names no video or preview folder, so the target leaves those keys out. The drive
    // account goes under "c", while "a" holds "kiosk".
    const DriveTarget target = OnlineOrders::driveTarget(redeemed.order);
    EXPECT_EQ(json::write(target.toJson()),
              R"({"id":"f","n":"LV-7","a":"kiosk","o":"o","e":"e","r":"o/1","c":"studio@example.com"})");

    const OnlineOrderException unknown = failureOf(orders->lookup("999999"));
    EXPECT_EQ(unknown.message(), "No booking has this PIN.");
    EXPECT_EQ(unknown.status(), 404);
}

TEST_F(KioskOrdersTest, RedeemDefaultsAndUnusableOrders)
{
    // The reply has neither warnMinutes nor qrSeconds, so the 2 and 60 below are defaults filled
    // in while reading it.
    backend.script("POST", "/kiosk/redeem",
                   HttpReply::json({{"order", QJsonObject{{"id", "o1"},
                                                          {"endsAt", QJsonObject{{"_seconds", 1772353815}}},
                                                          {"drive", QJsonObject{{"folderId", "f"}}}}}}));
    const RedeemResult result = await(orders->redeem("1"));
    EXPECT_EQ(result.warnMinutes, 2);
    EXPECT_EQ(result.qrSeconds, 60);
    EXPECT_EQ(result.order.endsAt.toMSecsSinceEpoch(), 1772353815000);

    // The order has no drive folder, which is enough to make it unusable.
    backend.script("POST", "/kiosk/redeem",
                   HttpReply::json({{"order", QJsonObject{{"id", "o1"}, {"endsAt", 1}}}, {"warnMinutes", 5.9}}));
    EXPECT_EQ(failureOf(orders->redeem("1")).message(), "The studio server sent an order the booth cannot use.");
}

TEST_F(KioskOrdersTest, RemoteShutterCountAndLongPoll)
{
    booking();
    const ShutterState now = await(orders->shutter("o/1"));
    EXPECT_EQ(now.n, 0);
    EXPECT_TRUE(now.open);

    auto poll = orders->shutter("o/1", 0);
    // The plain call above was the first request, so a count of 2 means the long poll has arrived.
    // Pressing before that would not test a poll that is already waiting.
    until([&] { return backend.countOf("GET", "/kiosk/orders/o%2F1/shutter") == 2; });
    backend.pressShutter("o/1");
    EXPECT_EQ(await(std::move(poll)).n, 1);

    const auto sent = backend.requestsTo("GET", "/kiosk/orders/*/shutter");
    ASSERT_EQ(sent.size(), 2u);
    // Without a count no query is sent, but a count of 0 is: zero is a real value here and must
    // not be taken for "none".
    EXPECT_TRUE(sent[0].query.isEmpty());
    EXPECT_EQ(sent[1].query.toString(), "after=0");
}

TEST_F(KioskOrdersTest, ALongPollWaitsFortySeconds)
{
    booking();
    auto poll = orders->shutter("o/1", 3);
    until([&] { return backend.countOf("GET", "/kiosk/orders/*/shutter") == 1; });
    // At 39 seconds the poll must still be open; draining the events lets a limit that fired too
    // early show itself. One more second makes 40.
    clock.advance(39s);
    drainEvents();
    EXPECT_EQ(network.finished(), 0);
    clock.advance(1s);
    EXPECT_TRUE(failureOf(std::move(poll)).network());
}

TEST_F(KioskOrdersTest, FinishRetriesOnItsScheduleAndGivesUpAfterFive)
{
    booking();
    backend.script("POST", "/kiosk/orders/*/finish", HttpReply::error(500, "busy"), -1);
    auto finish = orders->finishInBackground("o/1", 12);
    // The four pauses lie between five attempts; the fifth failure is followed by no further wait.
    const Milliseconds pauses[] = {5s, 30s, 120s, 300s};
    for (int attempt = 1; attempt <= 4; ++attempt) {
        // Both conditions matter: the failed reply must be in and the timer for the next pause
        // must be set. Advancing the clock sooner would use up time that the pause has not begun
        // to count.
        until([&] { return network.finished() == attempt && clock.pendingCount() == 1; });
        clock.advance(pauses[attempt - 1] - 1ms);
        drainEvents();
        EXPECT_EQ(backend.countOf("POST", "/kiosk/orders/*/finish"), attempt); // not one early
        clock.advance(1ms);
    }
    // Giving up is reported as false, not as an exception.
    EXPECT_FALSE(await(std::move(finish)));
    EXPECT_EQ(backend.countOf("POST", "/kiosk/orders/*/finish"), 5);
    EXPECT_EQ(clock.now(), ManualClock().now().addSecs(5 + 30 + 120 + 300));
}

TEST_F(KioskOrdersTest, FinishSucceedsAtTheThirdAttempt)
{
    FakeStudioBackend::Order &order = booking();
    backend.script("POST", "/kiosk/orders/*/finish", HttpReply::error(503, "later"), 2);
    auto finish = orders->finishInBackground("o/1", 12);
    for (const Milliseconds pause : {5s, 30s}) {
        // Read before the events run, so it names the reply to wait for: 1 in the first round, 2
        // in the second.
        const int failed = network.finished() + 1;
        until([&] { return network.finished() == failed && clock.pendingCount() == 1; });
        clock.advance(pause);
    }
    EXPECT_TRUE(await(std::move(finish)));
    EXPECT_EQ(order.finishedShots, 12);
    EXPECT_EQ(clock.now(), ManualClock().now().addSecs(35));
}

TEST_F(KioskOrdersTest, UploadReportsSendTheFourCounts)
{
    FakeStudioBackend::Order &order = booking();
    await(orders->reportUploads("o/1", UploadCounts{3, 2, 1, 0}));
    EXPECT_EQ(order.uploads, QJsonObject({{"shots", 3}, {"uploaded", 2}, {"uploading", 1}, {"failed", 0}}));
}
