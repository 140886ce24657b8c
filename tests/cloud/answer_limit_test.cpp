// The size limit of every answer a peer sends: over it, the exchange ends with a failure and
// the rest of the answer is not read.
#include "cloud/http_exchange.h"

#include "fakes/fake_http_server.h"
#include "support/event_loop.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

struct SizeCase {
    const char *name;
    HttpReply reply;
    qint64 maxBody;
    // True if the exchange must end in a TransportFailure.
    bool refused;
};

TEST(AnswerSizeLimit, AnAnswerAboveTheLimitIsRefused)
{
    // Declares 1 GB but sends 8 bytes of body, so the refusal has to come from the declared length
    // and not from counting what arrived.
    const QByteArray declaringAGigabyte = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                          "Content-Length: 1073741824\r\n\r\n{\"a\": 1}";
    // The spaces ahead of {} are legal JSON padding, so size alone decides. 17 << 20 plus 2 bytes
    // must exceed the JSON limit, while a 20 MB frame passes because each call brings its own
    // limit.
    const SizeCase cases[] = {
        {"17 MB of JSON", HttpReply::text(QByteArray(17 << 20, ' ') + "{}"), kMaxJsonAnswerBytes, true},
        {"a gigabyte declared", HttpReply::rawAnswer(declaringAGigabyte), kMaxJsonAnswerBytes, true},
        {"a megabyte", HttpReply::text(QByteArray(1 << 20, ' ') + "{}"), kMaxJsonAnswerBytes, false},
        {"a frame below its own limit", HttpReply::text(QByteArray(20 << 20, 'p'), 200, "image/png"), kMaxFrameBytes,
         false},
    };
    for (const SizeCase &c : cases) {
        FakeHttpServer server;
        ASSERT_TRUE(server.listen());
        server.setHandler([&c](const std::shared_ptr<HttpExchange> &exchange) { exchange->respond(c.reply); });
        QNetworkAccessManager network;
        try {
            const HttpAnswer answer = await(exchange(network, Clock::system(), QNetworkRequest(server.address()), "GET",
                                                     QByteArray(), HttpLimits{20s, 20s, c.maxBody}));
            EXPECT_FALSE(c.refused) << c.name;
            // An accepted body has to arrive whole, not cut at the limit.
            EXPECT_EQ(answer.body.size(), c.reply.body.size()) << c.name;
        } catch (const TransportFailure &failure) {
            EXPECT_TRUE(c.refused) << c.name << ": " << failure.message().toStdString();
            // The shift turns the limit from bytes into the whole megabytes named in the message.
            EXPECT_EQ(failure.message(), QStringLiteral("the answer is larger than %1 MB").arg(c.maxBody >> 20))
                << c.name;
        }
    }
}

} // namespace
