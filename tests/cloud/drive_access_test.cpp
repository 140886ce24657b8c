// Drive access through the backend: the cached token and the repair of moved folders.
#include "cloud/backend_rig.h"

#include "cloud/online_order_exception.h"

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Measured on the manual clock, because real time would not match the time the client works with.
QString expiresIn(const ManualClock &clock, qint64 seconds)
{
    return clock.now().addSecs(seconds).toString(Qt::ISODateWithMs);
}

} // namespace

class DriveTokenTest : public BackendRig {
protected:
    int tokenRequests() const { return backend.countOf("GET", "/kiosk/drive-token"); }
};

TEST_F(DriveTokenTest, ConcurrentCallersShareOneRequest)
{
    backend.script("GET", "/kiosk/drive-token", HttpReply::json({{"accessToken", "t1"}}).heldHead());
    auto first = orders->driveToken();
    auto second = orders->driveAccount().token();
    // Both callers are waiting by now, one through the client and one through its Drive account,
    // and the server has seen a single request.
    until([&] { return backend.heldHeads() == 1; });
    backend.releaseHeads();
    EXPECT_EQ(await(std::move(first)), "t1");
    EXPECT_EQ(await(std::move(second)), "t1");
    EXPECT_EQ(tokenRequests(), 1);
}

TEST_F(DriveTokenTest, ATokenIsReusedForAMinuteAndNeverInItsLastMinute)
{
    EXPECT_EQ(await(orders->driveToken()), "drive-token-1"); // valid for an hour
    // Handing out the token at 59 s does not restart its minute: 2 s later it is 61 s old and is
    // fetched again, although it is valid for an hour.
    clock.advance(59s);
    EXPECT_EQ(await(orders->driveToken()), "drive-token-1");
    EXPECT_EQ(await(orders->driveToken()), "drive-token-1"); // handing out the cache keeps it
    clock.advance(2s);                                       // fetched 61 s ago
    EXPECT_EQ(await(orders->driveToken()), "drive-token-2");
    EXPECT_EQ(tokenRequests(), 2);

    backend.script("GET", "/kiosk/drive-token",
                   HttpReply::json({{"accessToken", "short"}, {"expiresAt", expiresIn(clock, 110)}}));
    // Drops the cached token, or the scripted answer would not be asked for yet.
    orders->forgetToken();
    EXPECT_EQ(await(orders->driveToken()), "short");
    clock.advance(10s); // 100 s left: fine
    EXPECT_EQ(await(orders->driveToken()), "short");
    clock.advance(50s); // 50 s left
    // 60 s after the fetch, 50 of the 110 s remain, which is inside the last minute. Scripted
    // tokens take no number from the fake, so its next one is 3.
    EXPECT_EQ(await(orders->driveToken()), "drive-token-3");
}

TEST_F(DriveTokenTest, FailuresGiveNoTokenAndKeepTheCache)
{
    EXPECT_EQ(await(orders->driveToken()), "drive-token-1");
    orders->forgetToken();
    backend.script("GET", "/kiosk/drive-token", HttpReply::error(500, "Drive is down"));
    EXPECT_EQ(await(orders->driveToken()), std::nullopt);
    // The token is a number instead of a string, which counts as no token.
    backend.script("GET", "/kiosk/drive-token", HttpReply::json({{"accessToken", 12}}));
    EXPECT_EQ(await(orders->driveToken()), std::nullopt);
    // A failure is not remembered: the next call asks again and gets the fake's second token.
    EXPECT_EQ(await(orders->driveToken()), "drive-token-2");

    settings->update({.kioskKey = ""});
    // With a token still cached, the missing key might go unnoticed.
    orders->forgetToken();
    EXPECT_EQ(await(orders->driveToken()), std::nullopt); // not signed in: nothing, no throw
}

class RelocateTest : public DriveTokenTest {
protected:
    RelocateTest()
    {
        FakeStudioBackend::Order order;
        order.id = "o1";
        order.code = "LV-7";
        order.drive = {.folderId = "f1", .originalsId = "o", .editedId = "e", .account = "studio@example.com"};
        backend.addOrder(order);
    }

    // Builds the target a caller would hold for an order. The tests vary folder and account so
    // that it agrees with the order set up above or not.
    DriveTarget target(const QString &folderId, const QString &account, const QString &route = "o1")
    {
        DriveTarget target = OnlineOrders::target(route, "LV-7", DriveFields{.account = account, .folderId = folderId});
        return target;
    }

    int folderCalls() const { return backend.countOf("POST", "/kiosk/orders/*/folders"); }
};

TEST_F(RelocateTest, FoldersOnTheDriveInUseAreLeftAlone)
{
    // The account matches the Drive in use and false asks for no check, so the account that comes
    // with the token is enough to decide.
    EXPECT_EQ(await(orders->relocate(target("f1", "studio@example.com"), false)), std::nullopt);
    EXPECT_EQ(folderCalls(), 0);
    EXPECT_EQ(tokenRequests(), 1); // asked only to learn the account

    // A default target has no route to ask about, so even a requested check sends nothing.
    DriveTarget nothing;
    EXPECT_EQ(await(orders->relocate(nothing, true)), std::nullopt);
    EXPECT_EQ(folderCalls(), 0);
}

TEST_F(RelocateTest, MovedFoldersGiveANewTarget)
{
    // The target was made on another Drive account: the backend is asked.
    const auto moved = await(orders->relocate(target("old", "before@example.com"), false));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->id, "f1");
    EXPECT_EQ(moved->name, "LV-7");
    EXPECT_EQ(moved->account, "kiosk");
    EXPECT_EQ(moved->originals, "o");
    EXPECT_EQ(moved->route, "o1");
    EXPECT_EQ(moved->driveAccount, "studio@example.com");
    EXPECT_EQ(backend.requestsTo("POST", "/kiosk/orders/o1/folders").at(0).json(), QJsonObject({{"check", false}}));

    // Same folder and account: nothing changes.
    EXPECT_EQ(await(orders->relocate(target("f1", "studio@example.com"), true)), std::nullopt);
    // With true the backend is asked even though the account matches; an answer equal to the
    // target then gives nullopt.
    EXPECT_EQ(backend.requestsTo("POST", "/kiosk/orders/o1/folders").at(1).json(), QJsonObject({{"check", true}}));
}

TEST_F(RelocateTest, AGoneOrderThrowsOtherFailuresKeepTheTarget)
{
    // An order the backend does not know throws. After a 500 or a dropped connection nullopt tells
    // the caller to keep the target it has, so a passing fault does not lose it.
    EXPECT_THROW(await(orders->relocate(target("x", "a", "gone-order"), true)), DriveTargetGone);
    backend.script("POST", "/kiosk/orders/o1/folders", HttpReply::error(500, "later"));
    EXPECT_EQ(await(orders->relocate(target("x", "a"), true)), std::nullopt);
    backend.script("POST", "/kiosk/orders/o1/folders", HttpReply::dropped(), -1);
    EXPECT_EQ(await(orders->driveAccount().relocate(target("x", "a"), true)), std::nullopt);
}

TEST_F(RelocateTest, EventPrintsRouteAsksTheEvent)
{
    FakeStudioBackend::Event event;
    event.id = "e1";
    event.name = "Gala";
    event.drive = {.folderId = "ef", .originalsId = "eo", .printsId = "ep", .account = "studio@example.com"};
    backend.addEvent(event);

    const auto prints = await(orders->relocate(target("old", "other", "event:e1/prints"), true));
    ASSERT_TRUE(prints.has_value());
    EXPECT_EQ(prints->id, "ef");
    // On the /prints route the prints folder takes the place of the edited one.
    EXPECT_EQ(prints->edited, "ep");
    EXPECT_EQ(prints->route, "event:e1/prints");
    EXPECT_EQ(backend.countOf("POST", "/kiosk/events/e1/folders"), 1);

    // Feeding the result back in gives no further target, so repeated calls settle.
    EXPECT_EQ(await(orders->relocate(*prints, true)), std::nullopt); // unchanged
    EXPECT_THROW(await(orders->relocate(target("old", "other", "event:nope"), true)), DriveTargetGone);
}
