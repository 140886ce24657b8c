/*
 * Reads an HTTP/1.x request from bytes that arrive in pieces of any size. feed() gathers the head
 * in head_ until headEnd() finds the blank line, parseHead() checks it and fills request_, and
 * takeBody() collects as many bytes as the head announced. The state begins at reading and ends at
 * complete or failed, after which feed() ignores further data. Errors go through fail(), which
 * keeps a status and a reason for the answer. The accessors of HttpRequest split the target on
 * demand.
 */
#include "net/http_request.h"

#include <QList>
#include <QUrlQuery>

#include <algorithm>
#include <cctype>

namespace lumivare::net {

namespace {

// The characters HTTP allows in a method or field name; blanks, colons and control characters are
// not among them.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Visible ASCII: no blank, no control character, nothing above 0x7E.
bool isVisibleAscii(QByteArrayView text)
{
    // A byte above 0x7F fails whether char is signed or not: as a negative number it misses the
    // first test, as a large one the second.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// Field values: blanks, tabs, visible ASCII and bytes above 0x7F; no other control character.
bool isFieldValue(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and fail the
        // range test.
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
    });
}

// Shortens the view without copying, so the result lives only as long as the caller's bytes. Text
// of blanks alone becomes empty.
QByteArrayView trimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// The length of a head that ends in `buffer` (its blank line included), or -1. A line ends with
// LF or CR LF; `from` is where the scan may start again after an earlier call.
qsizetype headEnd(const QByteArray &buffer, qsizetype from)
{
    // Each LF is tested for a blank line right behind it. For "A\r\n\r\n" the first LF is at 2, CR
    // and LF follow, and the length is 5.
    for (qsizetype p = buffer.indexOf('\n', from); p >= 0; p = buffer.indexOf('\n', p + 1)) {
        if (p + 1 < buffer.size() && buffer[p + 1] == '\n')
            return p + 2;
        if (p + 2 < buffer.size() && buffer[p + 1] == '\r' && buffer[p + 2] == '\n')
            return p + 3;
    }
    return -1;
}

// A Content-Length value (repeated fields arrive joined by ", " and must agree); -1 when it is
// not one non-negative decimal number of at most 18 digits.
qint64 contentLength(QByteArrayView value)
{
    // -1 also stands for "no part read yet", which works because a parsed length is never
    // negative. "5, 5" gives 5, while "5, 6" and "5," give -1.
    qint64 agreed = -1;
    for (QByteArrayView part : QByteArray(value.toByteArray()).split(',')) {
        part = trimBlanks(part);
        // Eighteen digits fit in a qint64, so toLongLong() below cannot overflow. Testing for
        // digits also refuses a sign.
        if (part.isEmpty() || part.size() > 18 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
        const qint64 length = part.toLongLong();
        if (agreed >= 0 && length != agreed)
            return -1;
        agreed = length;
    }
    return agreed;
}

} // namespace

// Splits at the first question mark, as query() does: "/a?b?c" has the path "/a" and the query
// "b?c". The path is not percent-decoded.
QByteArray HttpRequest::path() const
{
    const qsizetype question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

QByteArray HttpRequest::query() const
{
    const qsizetype question = target.indexOf('?');
    return question < 0 ? QByteArray() : target.mid(question + 1);
}

// A name that is present without a value gives an empty string; only an absent name gives nullopt.
// Percent escapes are decoded, but a plus sign stays a plus sign.
std::optional<QString> HttpRequest::queryValue(const QString &name) const
{
    const QUrlQuery fields(QString::fromLatin1(query()));
    if (!fields.hasQueryItem(name))
        return std::nullopt;
    return fields.queryItemValue(name, QUrl::FullyDecoded);
}

// Drops what was read so far, so no half-filled request remains. Clearing head_ also ends the
// views parseHead() holds into it, so callers must return at once.
HttpRequestParser::State HttpRequestParser::fail(int status, QByteArray reason)
{
    state_ = State::failed;
    failureStatus_ = status;
    failureReason_ = std::move(reason);
    head_.clear();
    request_ = {};
    return state_;
}

HttpRequestParser::State HttpRequestParser::feed(QByteArrayView data)
{
    if (state_ != State::reading)
        return state_;
    // parseHead() sets the method as part of its last step and never to an empty one, so a
    // non-empty method tells that the head is finished.
    if (!request_.method.isEmpty()) // the head is in: the rest is body
        return takeBody(data);

    // Take no more than one byte past the limit, so that an endless head cannot grow the buffer.
    const qsizetype room = limits_.maxHeadBytes + 1 - head_.size();
    const qsizetype taken = std::min(data.size(), room);
    // Goes back two bytes because the end mark may be split between calls: after "\n\r" the final
    // "\n" can arrive alone, and the scan must see the first LF again.
    const qsizetype scanFrom = std::max<qsizetype>(0, head_.size() - 2);
    head_.append(data.first(taken));
    const qsizetype end = headEnd(head_, scanFrom);
    if (end < 0) {
        if (head_.size() > limits_.maxHeadBytes)
            return fail(431, "request head too large");
        return state_;
    }
    // The extra byte can itself complete the blank line, giving a head one byte over the limit.
    if (end > limits_.maxHeadBytes)
        return fail(431, "request head too large");
    // Copied before head_ is cut and cleared. It joins the bytes behind the head with the part of
    // data that did not fit, in their order of arrival.
    const QByteArray rest = head_.mid(end) + data.sliced(taken).toByteArray();
    head_.truncate(end);
    if (parseHead(head_) != State::reading)
        return state_;
    head_.clear();
    // Called even when rest is empty, so a request without a body completes in this call.
    return takeBody(rest);
}

// Needs a head that ends with LF, as headEnd() delivers it; otherwise the search for a newline
// below would give -1. request_ is filled only after every check has passed.
HttpRequestParser::State HttpRequestParser::parseHead(QByteArrayView head)
{
    QList<QByteArrayView> lines;
    for (QByteArrayView rest = head; !rest.isEmpty();) {
        const qsizetype newline = rest.indexOf('\n');
        QByteArrayView line = rest.first(newline);
        rest = rest.sliced(newline + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        // The CR of the line end is already gone, so one found here stands inside the line.
        if (line.contains('\r'))
            return fail(400, "a bare CR in the head");
        if (lines.isEmpty() && line.isEmpty())
            continue; // blank lines before the request line are allowed
        if (!line.isEmpty())
            lines.append(line);
    }
    if (lines.isEmpty())
        return fail(400, "no request line");

    const QList<QByteArray> parts = lines.front().toByteArray().split(' ');
    // split() keeps empty parts, so a doubled blank gives four parts and is refused.
    if (parts.size() != 3)
        return fail(400, "malformed request line");
    const QByteArray &method = parts[0];
    const QByteArray &target = parts[1];
    const QByteArray &version = parts[2];
    if (!isToken(method))
        return fail(400, "malformed method");
    // Only targets that begin with a slash are taken, so "*" and full URLs get 400.
    if (!target.startsWith('/') || !isVisibleAscii(target))
        return fail(400, "malformed target");
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        // Separates a well-formed version that is not supported from nonsense: "HTTP/2.0" gives
        // 505, "HTTP/2" and "FTP/1.0" give 400. The size is tested first, which keeps the indexes
        // in range.
        const bool looksLikeHttp = version.size() == 8 && version.startsWith("HTTP/") && version[6] == '.' &&
                                   std::isdigit(static_cast<unsigned char>(version[5])) &&
                                   std::isdigit(static_cast<unsigned char>(version[7]));
        return fail(looksLikeHttp ? 505 : 400, "unsupported version");
    }

    QMap<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        // Blank lines were not added to the list, so front() has a character to read.
        if (line.front() == ' ' || line.front() == '\t')
            return fail(400, "folded header line");
        const qsizetype colon = line.indexOf(':');
        // A blank before the colon, as in "Host : x", makes the name no token and is refused.
        if (colon <= 0 || !isToken(line.first(colon)))
            return fail(400, "malformed header name");
        const QByteArrayView value = trimBlanks(line.sliced(colon + 1));
        if (!isFieldValue(value))
            return fail(400, "malformed header value");
        // Names are stored in lower case, so lookups must use lower case too, as "host" and
        // "content-length" do below.
        const QByteArray name = line.first(colon).toByteArray().toLower();
        auto it = headers.find(name);
        if (it == headers.end())
            headers.insert(name, value.toByteArray());
        else
            *it += ", " + value.toByteArray();
    }
    if (version == "HTTP/1.1" && !headers.contains("host"))
        return fail(400, "no Host field");

    // With a body limit of 0 neither field below is looked at, and the request is complete once
    // its head is. Otherwise a missing Content-Length also means no body.
    bodyLength_ = 0;
    if (limits_.maxBodyBytes > 0) {
        // A body in a transfer coding has no length known in advance, which takeBody() needs.
        if (headers.contains("transfer-encoding"))
            return fail(501, "transfer codings are not read");
        if (headers.contains("content-length")) {
            const qint64 length = contentLength(headers.value("content-length"));
            if (length < 0)
                return fail(400, "malformed Content-Length");
            if (length > limits_.maxBodyBytes)
                return fail(413, "body too large");
            bodyLength_ = qsizetype(length);
        }
    }
    request_.method = method;
    request_.target = target;
    request_.version = version;
    request_.headers = std::move(headers);
    return state_;
}

HttpRequestParser::State HttpRequestParser::takeBody(QByteArrayView data)
{
    // Bytes beyond the announced length are dropped, not kept for a next request: with 3 bytes
    // missing and 10 given, 3 are taken and the state becomes complete.
    const qsizetype missing = bodyLength_ - request_.body.size();
    request_.body.append(data.first(std::min(missing, data.size())));
    if (request_.body.size() == bodyLength_)
        state_ = State::complete;
    return state_;
}

// Has a phrase for each status that fail() is given above (400, 413, 431, 501, 505); codes outside
// the list get "Unknown", so the result is never empty.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Unknown";
    }
}

} // namespace lumivare::net
