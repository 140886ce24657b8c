/*
 * Feeds raw bytes to an HttpRequestParser and checks the state it ends in: reading while more is
 * needed, complete, or failed with a status for the refusal. A table of requests covers the
 * grammar under the default limits, where bodies are not read. The later tests look at the parsed
 * request, split one request into pieces of several sizes, and set HttpLimits so that bodies are
 * read. A parser that is complete or failed is expected to stay so when it is fed again.
 */
#include "net/http_request.h"

#include <gtest/gtest.h>

namespace lumivare::net {
namespace {

using State = HttpRequestParser::State;

struct ParseCase {
    const char *name;
    QByteArray bytes;
    State state;
    int failure = 0; // the status of a refusal
};

class ParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserCases, EndAsTheGrammarSays)
{
    const ParseCase &c = GetParam();
    HttpRequestParser parser;
    EXPECT_EQ(parser.feed(c.bytes), c.state);
    // The status must be 0 when nothing was refused, so the cases that end as reading or complete
    // check it too.
    EXPECT_EQ(parser.failureStatus(), c.failure) << parser.failureReason().toStdString();
}

// One such value takes a head over the default limit. Two of them without a line end are refused
// as well, so the size has to be checked before the head is complete.
const QByteArray kLong(8200, 'a');

// The lambda makes each case's name part of its test's name, so the names must be unique and free
// of blanks and punctuation. In NulInValue the zero byte is added as a char, because a plain
// literal would be cut off there. One blank line before a request is skipped, but blank lines
// alone are refused.
INSTANTIATE_TEST_SUITE_P(
    Requests, ParserCases,
    ::testing::Values(
        ParseCase{"Plain", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", State::complete},
        ParseCase{"BareLineFeeds", "GET / HTTP/1.1\nHost: x\n\n", State::complete},
        ParseCase{"BlankLineBefore", "\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n", State::complete},
        ParseCase{"OldVersionWithoutHost", "GET / HTTP/1.0\r\n\r\n", State::complete},
        ParseCase{"HeadNotEnded", "GET / HTTP/1.1\r\nHost: x\r\n", State::reading},
        ParseCase{"NoHost", "GET / HTTP/1.1\r\n\r\n", State::failed, 400},
        ParseCase{"AbsoluteTarget", "GET http://x/ HTTP/1.1\r\nHost: x\r\n\r\n", State::failed, 400},
        ParseCase{"AsteriskTarget", "OPTIONS * HTTP/1.1\r\nHost: x\r\n\r\n", State::failed, 400},
        ParseCase{"TwoBlanks", "GET  / HTTP/1.1\r\nHost: x\r\n\r\n", State::failed, 400},
        ParseCase{"ControlInTarget", QByteArray("GET /a\x01 HTTP/1.1\r\nHost: x\r\n\r\n"), State::failed, 400},
        ParseCase{"NulInValue", QByteArray("GET / HTTP/1.1\r\nHost: x") + '\0' + "y\r\n\r\n", State::failed, 400},
        ParseCase{"BareCarriageReturn", "GET / HTTP/1.1\r\nHost: x\ry\r\n\r\n", State::failed, 400},
        ParseCase{"FoldedField", "GET / HTTP/1.1\r\nHost: x\r\n y\r\n\r\n", State::failed, 400},
        ParseCase{"NameWithBlank", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", State::failed, 400},
        ParseCase{"EmptyName", "GET / HTTP/1.1\r\n: x\r\nHost: x\r\n\r\n", State::failed, 400},
        ParseCase{"MethodWithSlash", "GE/T / HTTP/1.1\r\nHost: x\r\n\r\n", State::failed, 400},
        ParseCase{"NotHttp", "GET / FTP/1.1\r\nHost: x\r\n\r\n", State::failed, 400},
        ParseCase{"LaterVersion", "GET / HTTP/2.0\r\nHost: x\r\n\r\n", State::failed, 505},
        ParseCase{"OnlyBlankLines", "\r\n\r\n", State::failed, 400},
        ParseCase{"HeadTooLarge", "GET / HTTP/1.1\r\nHost: x\r\nX: " + kLong + "\r\n\r\n", State::failed, 431},
        ParseCase{"EndlessLine", kLong + kLong, State::failed, 431},
        // Bodies are never read by default: the request is complete with its head.
        ParseCase{"BodyNotRead", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 999999\r\n\r\n", State::complete},
        ParseCase{"ChunkedNotRead", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
                  State::complete}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(HttpRequestParser, KeepsTheTargetAndFieldsAsSent)
{
    HttpRequestParser parser;
    ASSERT_EQ(parser.feed("HEAD /latest.jpg?v=a%20b&k=12 HTTP/1.1\r\nHost: screen\r\nAccept:  image/*  \r\n"
                          "X-Two: 1\r\nx-two: 2\r\n\r\n"),
              State::complete);
    const HttpRequest request = parser.takeRequest();
    EXPECT_EQ(request.method, "HEAD");
    EXPECT_EQ(request.path(), "/latest.jpg");
    EXPECT_EQ(request.query(), "v=a%20b&k=12");
    // query() keeps the percent escapes as sent; queryValue() decodes them.
    EXPECT_EQ(request.queryValue("v"), QStringLiteral("a b"));
    EXPECT_EQ(request.queryValue("k"), QStringLiteral("12"));
    EXPECT_EQ(request.queryValue("missing"), std::nullopt);
    EXPECT_EQ(request.header("ACCEPT"), "image/*");
    // Names match in any letter case, and the values of repeated fields are joined in the order
    // they came.
    EXPECT_EQ(request.header("x-two"), "1, 2");
}

TEST(HttpRequestParser, AnswersTheSameWhateverPiecesTheBytesComeIn)
{
    const QByteArray bytes = "PUT /a HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhelloEXTRA";
    // Pieces of 1 part each carriage return from its line feed, while 64 takes all 57 bytes at
    // once. With the smallest pieces the parser is fed again after it is complete, and EXTRA must
    // change nothing.
    for (qsizetype piece : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(piece);
        HttpRequestParser parser({.maxHeadBytes = 8192, .maxBodyBytes = 100});
        State state = State::reading;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            state = parser.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        ASSERT_EQ(state, State::complete);
        EXPECT_EQ(parser.request().body, "hello") << "the bytes after the body are not the request's";
        EXPECT_EQ(parser.request().path(), "/a");
    }
}

TEST(HttpRequestParser, BoundsBodiesWhereTheyAreRead)
{
    const HttpLimits limits{.maxHeadBytes = 8192, .maxBodyBytes = 10};
    // A length of 10 just meets the limit and 11 exceeds it. Twenty digits overflow 64 bits and
    // give 400, not 413. Equal repeated lengths pass where differing ones fail. Chunked bodies are
    // refused here, though such a request completes when bodies are not read.
    const struct {
        QByteArray fields;
        State state;
        int failure;
    } cases[] = {
        {"Content-Length: 10\r\n", State::reading, 0},
        {"Content-Length: 11\r\n", State::failed, 413},
        {"Content-Length: 99999999999999999999\r\n", State::failed, 400},
        {"Content-Length: -1\r\n", State::failed, 400},
        {"Content-Length: 1e3\r\n", State::failed, 400},
        {"Content-Length: 3\r\nContent-Length: 4\r\n", State::failed, 400},
        {"Content-Length: 3\r\nContent-Length: 3\r\n", State::reading, 0},
        {"Transfer-Encoding: chunked\r\n", State::failed, 501},
        {"", State::complete, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields.toStdString());
        HttpRequestParser parser(limits);
        // Only the head is sent, so an accepted length leaves the parser waiting for the body,
        // while a request without a length is complete at once.
        EXPECT_EQ(parser.feed("POST / HTTP/1.1\r\nHost: x\r\n" + c.fields + "\r\n"), c.state);
        EXPECT_EQ(parser.failureStatus(), c.failure);
    }
}

TEST(HttpRequestParser, TakesNothingOnceDone)
{
    HttpRequestParser parser;
    ASSERT_EQ(parser.feed("BAD\r\n\r\n"), State::failed);
    // A valid request does not revive a failed parser; it needs a new one.
    EXPECT_EQ(parser.feed("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), State::failed);
}

} // namespace
} // namespace lumivare::net
