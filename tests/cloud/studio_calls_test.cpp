// Events, slot frames, frame downloads, looks, the account and the device link at the backend.
#include "cloud/backend_rig.h"

#include "base/json_read.h"

#include <QJsonArray>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

class StudioCallsTest : public BackendRig {};

TEST_F(StudioCallsTest, EventsStartShareAndReport)
{
    const StudioEvent event = await(orders->startEvent("Gala"));
    EXPECT_EQ(event.name, "Gala");
    // The expected values are taken from the backend's own record of the event, so the test does
    // not depend on which id or folder it assigned.
    EXPECT_EQ(event.target().id, backend.event(event.id)->drive.folderId);
    EXPECT_EQ(await(orders->shareEvent(event.id)), backend.event(event.id)->shareUrl);
    await(orders->eventStats(event.id, 40, 12));
    EXPECT_EQ(backend.event(event.id)->stats, QJsonObject({{"shots", 40}, {"prints", 12}}));

    // A share reply without "url" is a type error, whereas an event without a folder gets a
    // message meant for the user.
    backend.script("POST", "/kiosk/events/*/share", HttpReply::json({{"link", "x"}}));
    EXPECT_THROW(await(orders->shareEvent(event.id)), json::TypeError);
    backend.script("POST", "/kiosk/events", HttpReply::json({{"event", QJsonObject{{"id", "e9"}}}}));
    EXPECT_EQ(failureOf(orders->startEvent("No folder")).message(),
              "The studio server sent no Drive folder for the event.");
}

TEST_F(StudioCallsTest, FrameAddressesAreResolvedAgainstTheBackend)
{
    const QString host = backend.address().toString();
    // The four frames have a path on the host, a relative address, a full address, and a claimed
    // local file with no image address.
    backend.frames = QJsonArray{
        QJsonObject{{"id", "a"}, {"width", 10}, {"height", 10}, {"imageUrl", "/frames/a.png"}},
        QJsonObject{{"id", "b"}, {"width", 10}, {"height", 10}, {"imageUrl", "b.png"}},
        QJsonObject{{"id", "c"}, {"width", 10}, {"height", 10}, {"imageUrl", "https://cdn.example/c.png"}},
        QJsonObject{{"id", "d"}, {"width", 10}, {"height", 10}, {"path", "/etc/passwd"}, {"source", "local"}},
    };
    const QList<SlotFrame> frames = await(orders->frames());
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].imageUrl, host + "/frames/a.png"); // keeps the host, replaces the path
    // Resolving "b.png" replaces the last part of the base address, "api", instead of adding to
    // it.
    EXPECT_EQ(frames[1].imageUrl, host + "/b.png");        // relative to the "/api" root
    EXPECT_EQ(frames[2].imageUrl, "https://cdn.example/c.png");
    EXPECT_EQ(frames[3].imageUrl, std::nullopt);
    EXPECT_EQ(frames[3].path, std::nullopt);
    EXPECT_EQ(frames[3].source, SlotFrameSource::studio);

    // The list is an object, holds a number, or has a frame with an unacceptable id. One bad entry
    // refuses the whole answer; it is not skipped.
    for (const QJsonValue &broken :
         {QJsonValue(QJsonObject()), QJsonValue(QJsonArray{1}),
          QJsonValue(QJsonArray{QJsonObject{{"id", "../x"}, {"width", 1}, {"height", 1}}})}) {
        backend.script("GET", "/kiosk/frames", HttpReply::json({{"frames", broken}}));
        EXPECT_THROW(await(orders->frames()), json::TypeError);
    }
}

TEST_F(StudioCallsTest, DownloadsTakeOnlyWebAddressesAndTheirOwnLimit)
{
    backend.serveFile("/frames/a.png", "PNGBYTES");
    const QString address = backend.address().toString();
    EXPECT_EQ(await(orders->download(address + "/frames/a.png")), "PNGBYTES");
    // The kiosk key stays out of downloads, because a frame's address can point to another host,
    // as the third frame in the test above does.
    EXPECT_FALSE(backend.requests().back().hasHeader("X-Kiosk-Key"));

    // A 404 is an answer from the server, so it is not marked as a network failure and its status
    // appears in the message.
    const OnlineOrderException missing = failureOf(orders->download(address + "/frames/none.png"));
    EXPECT_EQ(missing.message(), "Could not download the frame (404).");
    EXPECT_FALSE(missing.network());

    // The address is refused without a request reaching the backend, so the count must not change.
    const size_t before = backend.requests().size();
    EXPECT_THROW(await(orders->download("file:///etc/hostname")), NetworkError);
    EXPECT_EQ(backend.requests().size(), before);
}

TEST_F(StudioCallsTest, ADownloadGetsSixtySecondsForTheWholeAnswer)
{
    // Head and body are held back separately, so the test decides how much of the limit each of
    // them uses up.
    backend.script("GET", "/frames/slow.png", HttpReply::text("abcdef", 200, "image/png").heldHead().heldBody());
    auto slow = orders->download(backend.apiBase() + "/frames/slow.png");
    until([&] { return backend.heldHeads() == 1; });
    clock.advance(30s);
    backend.releaseHeads();
    // The client must have seen the head before the clock moves on; otherwise this would not show
    // whether the head restarts the limit.
    until([&] { return network.heads() == 1; });
    // 30 s for the head and 29.999 s for the body leave the download still open; the last
    // millisecond completes 60 s from its start.
    clock.advance(30s - 1ms); // the head did not restart the limit
    drainEvents();
    EXPECT_EQ(network.finished(), 0);
    clock.advance(1ms);
    const OnlineOrderException failure = failureOf(std::move(slow));
    EXPECT_EQ(failure.message(), OnlineOrders::networkMessage());
    EXPECT_TRUE(failure.network());
}

TEST_F(StudioCallsTest, LooksAccountAndSignOut)
{
    // "both" is no place of its own: the backend ends up with the look under "kiosk" and under
    // "guest".
    await(orders->useTheme("mirelo", "both"));
    EXPECT_EQ(backend.account.value("themeInUse").toObject(), QJsonObject({{"kiosk", "mirelo"}, {"guest", "mirelo"}}));
    EXPECT_EQ(await(orders->me()).value("studio").toObject().value("name"), "Fake Studio");
    await(orders->signOut());
    // Signing out makes the backend refuse the next call with 401.
    EXPECT_EQ(failureOf(orders->me()).status(), 401);
}

TEST_F(StudioCallsTest, DeviceLinkUntilApproved)
{
    const DeviceLinkCode code = await(orders->startLink("Booth 1"));
    EXPECT_EQ(code.interval, 3s);
    EXPECT_EQ(code.expiresAt, clock.now().addSecs(600));
    EXPECT_TRUE(code.verifyUrl.startsWith(backend.address().toString()));
    EXPECT_EQ(backend.links().back().machine, "machine-7");
    EXPECT_EQ(backend.links().back().platform, "linux");

    // A link that is not approved yet is no error; the poll gives no value and can be repeated.
    EXPECT_EQ(await(orders->pollLink(code.deviceCode)), std::nullopt);
    // Two codes belong to one link: the approval goes by the user code, while the booth polls with
    // the device code.
    ASSERT_TRUE(backend.approveLink(code.userCode));
    const auto approval = await(orders->pollLink(code.deviceCode));
    ASSERT_TRUE(approval.has_value());
    EXPECT_TRUE(backend.accepts(approval->kioskKey));
    EXPECT_EQ(approval->email, "manager@example.com");
    EXPECT_EQ(approval->kioskName, "Booth 1");

    backend.script("POST", "/device/link",
                   HttpReply::json({{"deviceCode", "d"}, {"userCode", "u"}, {"verifyUrl", "v"}, {"interval", 2.9}}));
    // The interval is cut to whole seconds, so 2.9 becomes 2.
    EXPECT_EQ(await(orders->startLink("Booth 1")).interval, 2s);
    // "approved" without a key must not pass for a link still waiting, so it is a type error, not
    // an empty result.
    backend.script("POST", "/device/link/poll", HttpReply::json({{"status", "approved"}}));
    EXPECT_THROW(await(orders->pollLink("d")), json::TypeError);
}

// Every address the backend sends is a web address, or the answer is refused where it arrives.
TEST_F(StudioCallsTest, AddressesThatAreNoWebAddressesAreRefusedWhereTheyArrive)
{
    const StudioEvent event = await(orders->startEvent("Gala"));
    backend.addOrder({.pin = "424242", .orderUrl = "file:///etc/passwd", .drive = {.folderId = "f"}});
    // The script prepares the backend just before the call is made. The calls are coroutine
    // lambdas whose captures live in the lambda object, not in the coroutine's own frame, so the
    // list of cases must outlive the tasks it starts.
    struct Case {
        const char *what;
        QString address;
        std::function<void()> script;
        std::function<QCoro::Task<>()> call;
    };
    // The order page needs no script, because the booking added above already carries the bad
    // address.
    const std::vector<Case> cases{
        {"order page", "file:///etc/passwd", [] {}, [this]() -> QCoro::Task<> { co_await orders->redeem("424242"); }},
        {"share link", "javascript:alert(1)",
         [this] {
             backend.script("POST", "/kiosk/events/*/share", HttpReply::json({{"url", "javascript:alert(1)"}}));
         },
         [this, &event]() -> QCoro::Task<> { co_await orders->shareEvent(event.id); }},
        {"frame image", "file:///home/studio/.ssh/id_rsa",
         [this] {
             backend.frames = QJsonArray{QJsonObject{
                 {"id", "a"}, {"width", 10}, {"height", 10}, {"imageUrl", "file:///home/studio/.ssh/id_rsa"}}};
         },
         [this]() -> QCoro::Task<> { co_await orders->frames(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        const OnlineOrderException failure = failureOf(c.call());
        // The message quotes the address as it was sent, so the address in a case must match the
        // one its script or booking delivers.
        EXPECT_EQ(failure.message(), "The studio server sent an address that is not a web address: " + c.address);
        EXPECT_FALSE(failure.network());
    }
}
