/*
 * Checks when recorded events leave for the server, what a request holds, and which events a
 * user's steps turn into. Each test makes a Usage on the fixture's manual clock, mostly pointed at
 * the fixture's loopback server, feeds it events, then looks at waiting(), the events not yet
 * sent, and at the requests the server got. Timeouts pass only as a test advances the clock, while
 * the HTTP traffic needs the real event loop, so a test advances first and processes events
 * afterwards.
 */
#include "base/manual_clock.h"
#include "loopback_http_server.h"
#include "platform/analytics.h"
#include "platform/usage.h"
#include "support/event_loop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::LoopbackHttpServer;
using lumivare::testing::processEventsUntil;

namespace {

// The only tests that record usage: they clear the automated-run marker (and put it back), and
// send to a server of their own on 127.0.0.1.
class UsageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        marker_ = qgetenv("LUMIVARE_AUTOMATED");
        qunsetenv("LUMIVARE_AUTOMATED");
    }
    void TearDown() override
    {
        if (!marker_.isNull())
            qputenv("LUMIVARE_AUTOMATED", marker_);
    }

    std::unique_ptr<Usage> usageAt(const QUrl &address) { return std::make_unique<Usage>(clock_, address); }

    // Labels run from first to first + count - 1: tap(usage, 2, 59) gives key-59 and key-60. The
    // count comes first here but second in keys(), which builds the matching expected list.
    static void tap(Usage &usage, int count, int first = 0)
    {
        for (int i = first; i < first + count; ++i)
            usage.tap(QStringLiteral("key-%1").arg(i));
    }

    // The "k" of every event of a request's batch.
    static QStringList labelsOf(const LoopbackHttpServer::Request &request)
    {
        // An event without a "k" adds an empty string, so the list is as long as the batch; a body
        // that is not JSON gives an empty list.
        QStringList labels;
        for (const QJsonValue &event : QJsonDocument::fromJson(request.body).object().value("e").toArray())
            labels << event.toObject().value("k").toString();
        return labels;
    }

    static QStringList keys(int first, int count)
    {
        QStringList list;
        for (int i = first; i < first + count; ++i)
            list << QStringLiteral("key-%1").arg(i);
        return list;
    }

    QByteArray marker_;
    ManualClock clock_;
    LoopbackHttpServer server_;
};

TEST_F(UsageTest, SixtyWaitingGoAtOnceAndTheRestWaitForTheTimer)
{
    auto usage = usageAt(server_.address());
    tap(*usage, 59);
    lumivare::testing::drainEvents();
    EXPECT_TRUE(server_.requests().empty());

    // key-59 is the 60th event and sends key-0 to key-59; key-60 comes after that and stays
    // behind. Waiting for isSending() to turn false makes sure the answer has arrived too, so the
    // second request below is not held up by the first.
    tap(*usage, 2, 59);
    ASSERT_TRUE(processEventsUntil([&] { return server_.requests().size() == 1 && !usage->isSending(); }));
    const auto &request = server_.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/track/events");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    // The page is "unknown" because no screenView() came before the taps.
    EXPECT_TRUE(request.body.startsWith(R"({"s":"app","pf":"linux","e":[{"t":"action","p":"unknown","k":"key-0"},)"))
        << request.body.left(120).toStdString();
    EXPECT_EQ(labelsOf(request), keys(0, 60));
    EXPECT_EQ(usage->waiting().size(), 1u);

    // The clock has stood still since the taps, so these two steps end exactly 30,000 ms after
    // them and pin the timer to the millisecond.
    clock_.advance(Milliseconds(29'999));
    lumivare::testing::drainEvents();
    EXPECT_EQ(server_.requests().size(), 1u);
    clock_.advance(Milliseconds(1));
    ASSERT_TRUE(processEventsUntil([&] { return server_.requests().size() == 2; }));
    EXPECT_EQ(labelsOf(server_.requests()[1]), keys(60, 1));
}

TEST_F(UsageTest, OneBatchInFlightAtMostEightyAndATimedOutBatchIsLost)
{
    server_.setHolding(true);
    auto usage = usageAt(server_.address());
    tap(*usage, 60);
    ASSERT_TRUE(processEventsUntil([&] { return server_.requests().size() == 1; }));
    EXPECT_TRUE(usage->isSending());

    // They pile up while the first batch waits for its answer.
    tap(*usage, 100, 60);
    lumivare::testing::drainEvents();
    EXPECT_EQ(server_.requests().size(), 1u);
    // 100 is well over the 60 that send at once, yet nothing goes while a batch is in flight.
    EXPECT_EQ(usage->waiting().size(), 100u);

    // 10 s without an answer end the request; its events are not sent again.
    QSignalSpy ended(usage.get(), &Usage::batchEnded);
    clock_.advance(Milliseconds(10'000));
    ASSERT_TRUE(processEventsUntil([&] { return !usage->isSending(); }));
    EXPECT_EQ(ended.count(), 1);

    // The server has to answer again before the next batch goes, or isSending() would stay true
    // and the wait below would fail.
    server_.setHolding(false);
    usage->applicationStateChanged(Qt::ApplicationHidden);
    ASSERT_TRUE(processEventsUntil([&] { return server_.requests().size() == 2 && !usage->isSending(); }));
    // Hiding sends without waiting for the 30 s timer. Of key-60 to key-159 the first 80 go, up to
    // key-139, which leaves 20 with key-140 in front.
    EXPECT_EQ(labelsOf(server_.requests()[1]), keys(60, 80));
    EXPECT_EQ(usage->waiting().size(), 20u);
    EXPECT_EQ(usage->waiting().front().key, "key-140");

    // The 20 events still waiting would show up as a third request if this state sent them.
    usage->applicationStateChanged(Qt::ApplicationInactive); // losing focus is not hiding
    lumivare::testing::drainEvents();
    EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(UsageTest, AFailedBatchIsDropped)
{
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. It has to be read before
    // close(); afterwards nobody listens there and the connection is refused.
    closed.listen(QHostAddress::LocalHost);
    const QUrl nobody(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();

    auto usage = usageAt(nobody);
    QSignalSpy ended(usage.get(), &Usage::batchEnded);
    tap(*usage, 60);
    ASSERT_TRUE(processEventsUntil([&] { return ended.count() == 1; }));
    EXPECT_FALSE(usage->isSending());
    EXPECT_TRUE(usage->waiting().empty());
}

TEST_F(UsageTest, AutomatedRunsRecordNothing)
{
    // Set before the Usage is made, undoing what SetUp cleared.
    qputenv("LUMIVARE_AUTOMATED", "1");
    auto usage = usageAt(server_.address());
    EXPECT_FALSE(usage->isRecording());
    // 70 taps pass the 60 that send at once, and the 60 s below pass the 30 s timer, so neither
    // way of sending may act.
    tap(*usage, 70);
    usage->screenView("library");
    clock_.advance(Milliseconds(60'000));
    lumivare::testing::drainEvents();
    EXPECT_TRUE(usage->waiting().empty());
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(UsageTest, ScreenViewsLeavesAndAreaSteps)
{
    auto usage = usageAt(server_.address());
    usage->screenView("library");
    clock_.advance(Milliseconds(1500));
    // The repeat must not restart the time on the screen either: the leave below is 1500 + 250 =
    // 1750 ms.
    usage->screenView("library"); // the same screen again: nothing
    clock_.advance(Milliseconds(250));
    usage->screenView("editor");
    usage->tap("export");

    // A step is reported when it ends, with the time it lasted: "welcome" is recorded only once
    // "order" begins, 2000 ms later. Repeating "order" records nothing, and std::nullopt ends the
    // last step.
    usage->state("kiosk", QString("welcome"));
    clock_.advance(Milliseconds(2000));
    usage->state("kiosk", QString("order"));
    clock_.advance(Milliseconds(500));
    usage->state("kiosk", QString("order"));
    usage->state("kiosk", QString("style"));
    clock_.advance(Milliseconds(100));
    usage->state("kiosk", std::nullopt);
    usage->state("kiosk", std::nullopt);

    // "editor" has no leave since it is still the current screen. Seven events and 4350 ms stay
    // below both sending limits, so all of them are still in waiting().
    const std::vector<UsageEvent> expected = {
        UsageEvent::view("library"),
        UsageEvent::leave("library", 1750),
        UsageEvent::view("editor"),
        UsageEvent::action("editor", "export"),
        UsageEvent::state("kiosk", "welcome", 2000),
        UsageEvent::state("kiosk", "order", 500),
        UsageEvent::state("kiosk", "style", 100),
    };
    EXPECT_EQ(std::vector<UsageEvent>(usage->waiting().begin(), usage->waiting().end()), expected);
    EXPECT_EQ(usageBatchBody({UsageEvent::leave("library", 1750), UsageEvent::state("kiosk", "order", 500)}),
              R"({"s":"app","pf":"linux","e":[{"t":"leave","p":"library","ms":1750},)"
              R"({"t":"state","p":"kiosk","k":"order","ms":500}]})");
}

TEST_F(UsageTest, RoutesReportUnderTheirNames)
{
    auto usage = usageAt(server_.address());
    usage->setRootScreenName("selfbooth_start");
    AnalyticsRouteObserver observer(*usage);
    // An unnamed route is reported by its kind, and "/" by the root screen name. didPop() takes
    // the route that shows again, so the second "/" is a new view of the root; with std::nullopt
    // it adds none. Seven calls thus give six views.
    observer.didPush({"/", RouteKind::page});
    observer.didPush({"", RouteKind::popup}); // a dialog
    observer.didPop(RouteInfo{"/", RouteKind::page});
    observer.didReplace({"", RouteKind::page});
    observer.didPush({"", RouteKind::other});
    observer.didPush({"kiosk", RouteKind::page});
    observer.didPop(std::nullopt);

    QStringList views;
    for (const UsageEvent &event : usage->waiting())
        if (event.type == "view")
            views << event.page;
    EXPECT_EQ(views, QStringList({"selfbooth_start", "popup", "selfbooth_start", "page", "route", "kiosk"}));
}

} // namespace
