// The request frame of the studio backend client: signing, the two time limits and how every
// failure becomes an OnlineOrderException.
#include "cloud/backend_rig.h"

#include "cloud/online_order_exception.h"
#include "l10n/tr.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Compared whole where the failure has nothing to add, and as a prefix where the client appends a
// reason in parentheses.
const QString kNoConnection =
    QStringLiteral("No connection to the studio server. Check the internet or ask the staff.");

// One HTTP answer and the exception it must become. The status is a plain int because every case
// here did get an answer.
struct AnswerCase {
    const char *name;
    HttpReply reply;
    QString message;
    int status;
};

} // namespace

class BackendClientTest : public BackendRig {
protected:
    // The task starts running as soon as it is made, so a test may hold it, move the clock and
    // await it later.
    QCoro::Task<OnlineOrderPreview> lookup() { return orders->lookup(QStringLiteral("123456")); }
};

TEST_F(BackendClientTest, AnswersThatAreNoSuccessBecomeTheirMessage)
{
    // The backend's own text is used when the body is a JSON object whose error is a string that
    // is not blank after trimming; otherwise the client builds a sentence around the status code.
    // A 200 fails the same way when its body is not a readable JSON object, so an exception can
    // carry status 200.
    const AnswerCase cases[] = {
        {"error text, trimmed", HttpReply::error(404, "  No booking has this PIN.  "), "No booking has this PIN.", 404},
        {"401 keeps the backend's text", HttpReply::error(401, "Key revoked"), "Key revoked", 401},
        {"500 without a body", HttpReply::text("", 500), "The studio server answered 500. Please ask the staff.", 500},
        {"500 with HTML", HttpReply::text("<h1>oops</h1>", 500, "text/html"),
         "The studio server answered 500. Please ask the staff.", 500},
        {"blank error", HttpReply::json({{"error", "   "}}, 500),
         "The studio server answered 500. Please ask the staff.", 500},
        {"error not a text", HttpReply::json({{"error", 42}}, 500),
         "The studio server answered 500. Please ask the staff.", 500},
        {"200 with a list", HttpReply::text("[1,2]"), "The studio server answered 200. Please ask the staff.", 200},
        {"200 with null", HttpReply::text("null"), "The studio server answered 200. Please ask the staff.", 200},
        {"200 not UTF-8", HttpReply::text("{\"order\": \"\xff\xfe\"}"),
         "The studio server answered 200. Please ask the staff.", 200},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        backend.script("POST", "/kiosk/lookup", c.reply);
        const OnlineOrderException failure = failureOf(lookup());
        EXPECT_EQ(failure.message(), c.message);
        // An answer did arrive, so this is no network failure, whatever the status.
        EXPECT_FALSE(failure.network());
        EXPECT_EQ(failure.status(), c.status);
    }
    EXPECT_EQ(settings->kioskKey(), key); // a 401 here signs nobody out
}

TEST_F(BackendClientTest, BackendTextsStayUntranslatedAndOwnTextsAreTranslated)
{
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    backend.script("POST", "/kiosk/lookup", HttpReply::error(404, "Paper")); // an English text of the table
    // Would come back in Vietnamese if the client ran the backend's words through the table.
    EXPECT_EQ(failureOf(lookup()).message(), "Paper");
    backend.script("POST", "/kiosk/lookup", HttpReply::text("", 503));
    const QString own = failureOf(lookup()).message();
    EXPECT_EQ(own, l10n::tr("The studio server answered {code}. Please ask the staff.", {{"code", 503}}));
    // Without this, the check above could also pass with no Vietnamese entry, since both sides
    // might then be the English sentence.
    EXPECT_NE(own, "The studio server answered 503. Please ask the staff.");
}

TEST_F(BackendClientTest, NoAnswerIsANetworkFailureWithoutStatus)
{
    backend.script("POST", "/kiosk/lookup", HttpReply::dropped(), -1);
    OnlineOrderException dropped = failureOf(lookup());
    EXPECT_EQ(dropped.message(), kNoConnection);
    EXPECT_TRUE(dropped.network());
    EXPECT_EQ(dropped.status(), std::nullopt);

    backend.clearScripts();
    HttpReply cut = HttpReply::json({{"order", QJsonObject{{"code", "A1"}}}});
    // The head with its 200 goes out and only the body breaks off, yet the exception must carry no
    // status: an answer not read to its end counts as none.
    cut.fault = HttpReply::Fault::dropInBody;
    backend.script("POST", "/kiosk/lookup", cut, -1);
    OnlineOrderException cutShort = failureOf(lookup());
    EXPECT_EQ(cutShort.message(), kNoConnection);
    EXPECT_TRUE(cutShort.network());
    EXPECT_EQ(cutShort.status(), std::nullopt);
}

TEST_F(BackendClientTest, UnreachableHostIsANetworkFailure)
{
    // Listening first and closing again yields a port number that was just free, so nobody accepts
    // the connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort());
    closed.close(); // nothing listens there any more
    KioskSettings elsewhere(preferences, credentials, defaultsFor(base));
    // Without a key the lookup would stop at the local check and never try the host.
    elsewhere.update({.kioskKey = key});
    OnlineOrders client(elsewhere, clock);

    const OnlineOrderException failure = failureOf(client.lookup("1"));
    EXPECT_EQ(failure.message(), kNoConnection);
    EXPECT_TRUE(failure.network());
    EXPECT_EQ(failure.status(), std::nullopt);
}

TEST_F(BackendClientTest, AMalformedAnswerNamesTheFailure)
{
    // A body that claims to be compressed and is not: the answer cannot be read.
    backend.script("POST", "/kiosk/lookup",
                   HttpReply::rawAnswer("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 5\r\n\r\nabcde"));
    const OnlineOrderException failure = failureOf(lookup());
    EXPECT_TRUE(failure.message().startsWith(kNoConnection + " (")) << failure.message().toStdString();
    EXPECT_TRUE(failure.message().endsWith(")"));
    // The 3 covers the space and the two parentheses, so the reason between them cannot be empty.
    EXPECT_GT(failure.message().size(), kNoConnection.size() + 3);
    EXPECT_TRUE(failure.network());
    EXPECT_EQ(failure.status(), std::nullopt);
}

TEST_F(BackendClientTest, ATlsFailureAsksToCheckTheClock)
{
    // A server that answers in plain HTTP at once, so a TLS client fails in the handshake.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    // The client's TLS greeting is met with readable HTTP text, which no handshake can accept; the
    // https address below points at this plain port.
    QObject::connect(&plain, &QTcpServer::newConnection, [&plain] {
        QTcpSocket *socket = plain.nextPendingConnection();
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
    });
    const QString base = QStringLiteral("https://127.0.0.1:%1/api").arg(plain.serverPort());
    KioskSettings secure(preferences, credentials, defaultsFor(base));
    secure.update({.kioskKey = key});
    OnlineOrders client(secure, clock);

    const OnlineOrderException failure = failureOf(client.lookup("1"));
    EXPECT_TRUE(failure.message().startsWith("Could not connect securely to the studio server ("))
        << failure.message().toStdString();
    // Only the two ends of the message are compared, as the reason between them depends on the TLS
    // library. The apostrophe is not ASCII, hence fromUtf8.
    EXPECT_TRUE(failure.message().endsWith(QString::fromUtf8("). Check the computer’s date and time.")));
    EXPECT_TRUE(failure.network());
}

TEST_F(BackendClientTest, LocalChecksSendNothing)
{
    // One key is empty and the other has no dot; both count as not signed in.
    for (const QString &badKey : {QString(), QStringLiteral("nodot")}) {
        settings->update({.kioskKey = badKey});
        const OnlineOrderException failure = failureOf(lookup());
        EXPECT_EQ(failure.message(), "This kiosk is not signed in to the studio yet.");
        EXPECT_FALSE(failure.network());
        EXPECT_EQ(failure.status(), std::nullopt);
    }
    EXPECT_FALSE(orders->configured());
    // The device link needs no key.
    EXPECT_NO_THROW(await(orders->startLink("Booth 1")));

    // The bracket of the IPv6 host is never closed, so the address cannot be parsed. The key is
    // replaced by a good one, which leaves the address as the reason to fail.
    KioskSettings broken(preferences, credentials, defaultsFor("http://[::1"));
    broken.update({.kioskKey = key});
    OnlineOrders client(broken, clock);
    const OnlineOrderException failure = failureOf(client.lookup("1"));
    EXPECT_EQ(failure.message(), "The studio web address in the kiosk settings is not valid.");
    EXPECT_FALSE(failure.network());
    // Two lookups with bad keys and one with a bad address left no trace here.
    EXPECT_EQ(backend.requests().size(), 1u); // only the device link
}

TEST_F(BackendClientTest, SignedCallsCarryTheKeyAndTheMachineWhenKnown)
{
    backend.addOrder({.pin = "123456"});
    await(lookup());
    // The rig's callback reads this member anew when it is called, so the next lookup already goes
    // out without a machine.
    machineId.reset();
    await(lookup());
    await(orders->startLink("Booth 1"));

    const auto &sent = backend.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].header("X-Kiosk-Key"), key.toUtf8());
    EXPECT_EQ(sent[0].header("X-Lumivare-Machine"), "machine-7");
    EXPECT_TRUE(sent[0].header("Content-Type").startsWith("application/json"));
    EXPECT_EQ(sent[0].json(), QJsonObject({{"pin", "123456"}}));
    EXPECT_FALSE(sent[1].hasHeader("X-Lumivare-Machine"));
    // None is sent, although the settings hold a key at this point.
    EXPECT_FALSE(sent[2].hasHeader("X-Kiosk-Key"));
    EXPECT_FALSE(sent[2].hasHeader("X-Lumivare-Machine"));
    EXPECT_EQ(sent[2].json(), QJsonObject({{"name", "Booth 1"}, {"platform", "linux"}}));
}

class BackendTimeLimitTest : public BackendClientTest {};

// Stops 1 ms short of the 15 s limit and then takes the last step, which pins the limit from both
// sides.
TEST_F(BackendTimeLimitTest, NoHeadWithinTheLimitFails)
{
    backend.script("POST", "/kiosk/lookup", HttpReply::json({}).heldHead());
    auto call = lookup();
    // The request has to reach the server before the clock moves; otherwise the time could pass
    // before the wait for the head has begun.
    until([&] { return backend.heldHeads() == 1; });
    clock.advance(15s - 1ms);
    // Gives an early abort the chance to show up before the count is read.
    drainEvents();
    EXPECT_EQ(network.finished(), 0);
    clock.advance(1ms);
    const OnlineOrderException failure = failureOf(std::move(call));
    EXPECT_EQ(failure.message(), kNoConnection);
    EXPECT_TRUE(failure.network());
    EXPECT_EQ(failure.status(), std::nullopt);
}

TEST_F(BackendTimeLimitTest, HeadAndBodyEachHaveTheirOwnLimit)
{
    backend.addOrder({.pin = "123456", .code = "LATE"});
    // The head after 10 s and the body 10 s later: 20 s in all, within both limits.
    backend.script("POST", "/kiosk/lookup",
                   HttpReply::json({{"order", QJsonObject{{"code", "LATE"}}}}).heldHead().heldBody());
    auto call = lookup();
    until([&] { return backend.heldHeads() == 1; });
    clock.advance(10s);
    backend.releaseHeads();
    // The client must have seen the head before the clock moves on; otherwise the second 10 s
    // would still count against the head, 20 s against a limit of 15 s.
    until([&] { return network.heads() == 1; });
    clock.advance(10s);
    backend.releaseBodies();
    EXPECT_EQ(await(std::move(call)).code, "LATE");
}

TEST_F(BackendTimeLimitTest, ABodyThatStopsFails)
{
    backend.script("POST", "/kiosk/lookup", HttpReply::json({{"order", QJsonObject()}}).heldBody());
    auto call = lookup();
    until([&] { return network.heads() == 1; });
    // The head is in, so these 15 s use up the body's own limit.
    clock.advance(15s);
    const OnlineOrderException failure = failureOf(std::move(call));
    EXPECT_EQ(failure.message(), kNoConnection);
    EXPECT_TRUE(failure.network());
    EXPECT_EQ(failure.status(), std::nullopt);
}

// The backend sends a call on elsewhere: the kiosk key follows only to the same server.
TEST_F(BackendClientTest, TheKeyFollowsARedirectOnlyToTheSameServer)
{
    FakeHttpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    std::vector<HttpRequest> stolen;
    // Any request that lands here is recorded, so an empty list later proves that neither redirect
    // was followed.
    elsewhere.setHandler([&](const std::shared_ptr<HttpExchange> &exchange) {
        stolen.push_back(exchange->request());
        exchange->respond(HttpReply::json({{"name", "Elsewhere"}}));
    });
    const auto redirectTo = [](const QString &address) {
        return HttpReply::rawAnswer("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + address.toUtf8() +
                                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    };
    struct Case {
        const char *what;
        QString to;
    };
    const QUrl base(backend.apiBase());
    // Both lead to the second server, once under the same host with another port and once as
    // localhost, which is the same machine under another name.
    const std::vector<Case> refused{
        {"another port", elsewhere.address().toString() + "/api/kiosk/me"},
        {"another host name", QStringLiteral("http://localhost:%1/api/kiosk/me").arg(elsewhere.port())},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        backend.script("GET", "/kiosk/me", redirectTo(c.to));
        const OnlineOrderException failure = failureOf(orders->me());
        EXPECT_TRUE(failure.message().startsWith(kNoConnection + " (")) << failure.message().toStdString();
        EXPECT_TRUE(failure.network());
        EXPECT_EQ(failure.status(), std::nullopt);
    }
    EXPECT_TRUE(stolen.empty());

    // The same server under another path: followed, with the key.
    backend.script("GET", "/kiosk/me", redirectTo(backend.apiBase() + "/kiosk/me"));
    // The first request uses up the scripted redirect, so the one that follows it gets the fake's
    // normal answer.
    const QJsonObject me = await(orders->me());
    EXPECT_FALSE(me.isEmpty());
    const std::vector<HttpRequest> asked = backend.requestsTo("GET", "/kiosk/me");
    // Two refused calls, the redirected one and the one that followed it: 4 requests in all.
    ASSERT_EQ(asked.size(), refused.size() + 2);
    EXPECT_EQ(asked.back().header("X-Kiosk-Key"), key.toUtf8());
}
