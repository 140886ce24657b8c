/*
 * Drives the HTTP server over loopback sockets while a manual clock stands in for time, so the
 * ten-second limit on a request head is crossed without waiting. The fixture listens on a port the
 * system picks, and each test installs the shared handler, connects raw clients and checks the
 * bytes that come back or the closing of the connection. A fixture flag switches the handler from
 * answering at once to keeping the exchange, which the late answer and the closing of a streaming
 * response need. Since sockets work through events, the tests wait for a server state before they
 * act on it.
 */
#include "net/http_server.h"

#include "base/manual_clock.h"
#include "support/event_loop.h"
#include "support/raw_client.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumivare::testing {
namespace {

using net::HttpExchange;
using net::HttpServer;

class HttpServerTest : public ::testing::Test {
protected:
    // Port 0 asks the system for a free port, which the clients read back through serverPort(). A
    // failed listen ends the test here, before its body runs.
    void SetUp() override { ASSERT_TRUE(server_->listen(QHostAddress(QHostAddress::LocalHost), 0)); }

    static HttpServer::Options options(int maxConnections = 16)
    {
        HttpServer::Options options;
        options.maxConnections = maxConnections;
        return options;
    }

    // Answers "hi" to every request, unless told to keep it.
    void answerHi()
    {
        // keep_ is read on each request, so a test may set it after the handler is installed.
        server_->setHandler([this](HttpExchange &exchange) {
            ++handled_;
            if (keep_) {
                kept_.emplace_back(&exchange);
                return;
            }
            exchange.respond(200, "text/plain", "hi", {{"X-Kind", "greeting"}});
        });
    }

    ManualClock clock_;
    // Declared after clock_, so it is destroyed first and the clock it was built with outlives it.
    std::unique_ptr<HttpServer> server_ = std::make_unique<HttpServer>(options(), clock_);
    int handled_ = 0;
    bool keep_ = false;
    // The exchanges are not owned here: each pointer turns null when its exchange is deleted.
    std::vector<QPointer<HttpExchange>> kept_;
};

// Compared byte for byte, so the order of the headers counts too. The extra header sits between
// the type and the length, and 2 is the length of "hi".
const QByteArray kHiHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Kind: greeting\r\nContent-Length: 2\r\n"
                           "Connection: close\r\n\r\n";

TEST_F(HttpServerTest, AnswersOnceAndClosesTheConnection)
{
    answerHi();
    for (const QByteArray method : {"GET", "HEAD"}) {
        SCOPED_TRACE(method.toStdString());
        RawClient client(server_->serverPort());
        // A second request on the same connection is not read: one request per connection.
        client.send(method + " / HTTP/1.1\r\nHost: x\r\n\r\nGET /again HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(client.waitClosed());
        // HEAD gets the same head, Content-Length 2 included, but no body.
        EXPECT_EQ(client.received(), method == "GET" ? kHiHead + "hi" : kHiHead);
    }
    // Two connections carried four requests; a count of 2 shows that neither "/again" reached the
    // handler.
    EXPECT_EQ(handled_, 2);
    EXPECT_TRUE(processEventsUntil([&] { return server_->connectionCount() == 0; }));
}

TEST_F(HttpServerTest, RefusesBadHeadsWithoutCallingTheHandler)
{
    answerHi();
    // The first head is complete but too large, the second never ends a line and must be refused
    // before it does. The third has no version and the fourth one that is not supported.
    const struct {
        QByteArray bytes;
        QByteArray statusLine;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Pad: " + QByteArray(9000, 'p') + "\r\n\r\n", "HTTP/1.1 431 "},
        {QByteArray(20000, 'G'), "HTTP/1.1 431 "},
        {"GET /\r\n\r\n", "HTTP/1.1 400 "},
        {"GET / HTTP/3.0\r\nHost: x\r\n\r\n", "HTTP/1.1 505 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statusLine.toStdString());
        RawClient client(server_->serverPort());
        client.send(c.bytes);
        ASSERT_TRUE(client.waitClosed());
        EXPECT_TRUE(client.received().startsWith(c.statusLine)) << client.received().left(80).toStdString();
    }
    EXPECT_EQ(handled_, 0);
}

TEST_F(HttpServerTest, CutsAHeadThatTakesLongerThanTenSeconds)
{
    answerHi();
    RawClient slow(server_->serverPort());
    slow.send("GET / HTTP/1.1\r\nHost: x\r\n");
    // The connection has to be counted before the clock moves, or its ten seconds would start
    // after the advance.
    ASSERT_TRUE(processEventsUntil([&] { return server_->connectionCount() == 1; }));
    clock_.advance(Milliseconds(9999));
    drainEvents();
    slow.send("X-More: 1\r\n"); // still in time, but the clock counts from the connection
    drainEvents();
    EXPECT_FALSE(slow.closed());

    // 9999 + 1 ms is exactly ten seconds, and the cut comes at that point, not after it.
    clock_.advance(Milliseconds(1));
    ASSERT_TRUE(slow.waitClosed());
    EXPECT_TRUE(slow.received().startsWith("HTTP/1.1 408 ")) << slow.received().toStdString();
    EXPECT_EQ(handled_, 0);

    // A request that was complete in time is not cut by its clock later.
    keep_ = true;
    RawClient waiting(server_->serverPort());
    waiting.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(processEventsUntil([&] { return kept_.size() == 1; }));
    clock_.advance(Milliseconds(60000));
    drainEvents();
    EXPECT_FALSE(waiting.closed());
    kept_[0]->respond(204, "text/plain", {});
    EXPECT_TRUE(waiting.waitClosed());
}

TEST_F(HttpServerTest, CutsConnectionsBeyondTheCap)
{
    // This replaces the server from SetUp, so it has to listen again and get its handler again.
    server_ = std::make_unique<HttpServer>(options(3), clock_);
    ASSERT_TRUE(server_->listen(QHostAddress(QHostAddress::LocalHost), 0));
    answerHi();
    std::vector<std::unique_ptr<RawClient>> open;
    for (int i = 0; i < 3; ++i) {
        open.push_back(std::make_unique<RawClient>(server_->serverPort()));
        // Waiting for each one to be counted makes the next client surely the fourth.
        ASSERT_TRUE(processEventsUntil([&] { return server_->connectionCount() == i + 1; }));
    }
    RawClient extra(server_->serverPort());
    ASSERT_TRUE(extra.waitClosed());
    EXPECT_TRUE(extra.received().isEmpty());

    open[0]->send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(open[0]->waitClosed());
    // The answered connection must be gone from the count before the next client takes its place.
    ASSERT_TRUE(processEventsUntil([&] { return server_->connectionCount() == 2; }));
    RawClient next(server_->serverPort());
    next.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(next.waitClosed());
    EXPECT_EQ(next.received(), kHiHead + "hi");
}

TEST_F(HttpServerTest, ClosingCutsWhatIsStillOpen)
{
    keep_ = true;
    answerHi();
    RawClient streaming(server_->serverPort());
    streaming.send("GET /live HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(processEventsUntil([&] { return kept_.size() == 1; }));
    kept_[0]->beginResponse(200, {{"Content-Type", "text/plain"}});
    ASSERT_TRUE(kept_[0]->write("part"));
    bool closedSignal = false;
    QObject::connect(kept_[0], &HttpExchange::closed, [&] { closedSignal = true; });

    server_->close();
    // No events run in between: the signal has to arrive during close() itself.
    EXPECT_TRUE(closedSignal);
    EXPECT_TRUE(streaming.waitClosed());
    EXPECT_FALSE(server_->isListening());
    // Runs pending deleteLater() calls now, so the pointer below can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept_[0]) << "a closed exchange goes";
}

} // namespace
} // namespace lumivare::testing
