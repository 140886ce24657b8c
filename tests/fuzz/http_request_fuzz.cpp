// libFuzzer target: the HTTP request parser on arbitrary bytes from the network. Built by
// scripts/fuzz.
#include "net/http_request.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare::net;

namespace {

// Aborting ends the process, which libFuzzer records as a crash and saves with its input. Unlike
// assert, it also works in builds that define NDEBUG.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isLowerToken(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    // Bytes from 0x80 up are refused whether char is signed or not: signed they are negative and
    // meet the first test, unsigned they meet the second.
    for (const char c : name)
        if (c <= 0x20 || c >= 0x7F || c == ':' || (c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

void checkOutcome(const HttpRequestParser &parser, const HttpLimits &limits, qsizetype fed)
{
    switch (parser.state()) {
    case HttpRequestParser::State::reading:
        // Still reading means head or body is unfinished, so the input cannot exceed both limits
        // together. With 256 and 64, a parser still waiting after 321 bytes aborts here.
        check(fed <= limits.maxHeadBytes + limits.maxBodyBytes);
        break;
    case HttpRequestParser::State::failed: {
        const int status = parser.failureStatus();
        check(status == 400 || status == 413 || status == 431 || status == 501 || status == 505);
        break;
    }
    case HttpRequestParser::State::complete: {
        const HttpRequest &request = parser.request();
        check(!request.method.isEmpty() && request.target.startsWith('/'));
        for (const char c : request.target)
            check(c > 0x20 && c < 0x7F);
        check(request.version == "HTTP/1.1" || request.version == "HTTP/1.0");
        check(request.body.size() <= limits.maxBodyBytes);
        for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
            check(isLowerToken(it.key()));
            check(!it.value().contains('\r') && !it.value().contains('\n'));
        }
        check(request.path().size() <= request.target.size());
        // The result is dropped; the call only runs the query decoding on a hostile target.
        request.queryValue(QStringLiteral("k"));
        break;
    }
    }
}

bool sameOutcome(const HttpRequestParser &a, const HttpRequestParser &b)
{
    if (a.state() != b.state() || a.failureStatus() != b.failureStatus())
        return false;
    // The request is compared only once both parsers completed; until then equal state and status
    // are enough.
    if (a.state() != HttpRequestParser::State::complete)
        return true;
    const HttpRequest &x = a.request();
    const HttpRequest &y = b.request();
    return x.method == y.method && x.target == y.target && x.version == y.version && x.headers == y.headers &&
           x.body == y.body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the piece size of the second reading; the rest is the connection's bytes.
    const qsizetype piece = 1 + data[0] % 97;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // The small second limits let short inputs reach the refusals for size as well.
    for (const HttpLimits limits : {HttpLimits{}, HttpLimits{.maxHeadBytes = 256, .maxBodyBytes = 64}}) {
        HttpRequestParser whole(limits);
        whole.feed(bytes);
        checkOutcome(whole, limits, bytes.size());

        HttpRequestParser pieces(limits);
        // Feeding goes on after the parser completed or failed, so late bytes must not change its
        // outcome. With a piece of 4, ten bytes arrive as 4, 4 and 2.
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            pieces.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
        checkOutcome(pieces, limits, bytes.size());
        check(sameOutcome(whole, pieces));
    }
    return 0;
}
