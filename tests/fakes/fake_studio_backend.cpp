/*
 * Answers HTTP requests from state kept in memory, which tests change directly and requests change
 * too. handle() records a request and announces it; an API path goes first to the scripts, then by
 * route() to the link, kiosk, order and event handlers, while other paths reach the files and
 * approval pages. Handlers edit orders, events and links in place, so a test sees the effects
 * through references it holds. Times come from the clock passed in; the long-poll limit runs on a
 * real timer. Call listen() before adding orders or events, since their default links contain
 * address().
 */
#include "fakes/fake_studio_backend.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>

namespace lumivare::testing {

namespace {

const QString kApiRoot = QStringLiteral("/api");

// Keeps an unset id in the answer as an explicit null. An unset endsAt is treated differently: its
// key is left out.
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonObject ok()
{
    return QJsonObject{{"ok", true}};
}

// Matches an API path against a pattern in which "*" stands for one segment.
bool matches(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(u'/');
    const QStringList have = path.split(u'/');
    if (want.size() != have.size())
        return false;
    for (qsizetype i = 0; i < want.size(); ++i)
        if (want[i] != u"*" && want[i] != have[i])
            return false;
    return true;
}

QString randomHex(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char &c : data)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(data.toHex());
}

QJsonObject defaultAccount(const QString &driveAccount)
{
    return QJsonObject{
        {"kiosk", QJsonObject{{"name", "Fake kiosk"}}},
        {"account", QJsonObject{{"email", "manager@example.com"}, {"name", "Studio Manager"}}},
        {"studio", QJsonObject{{"name", "Fake Studio"}}},
        {"drive", QJsonObject{{"connected", true}, {"email", driveAccount}, {"ready", true}}},
        {"themes", QJsonArray()},
        {"themeStore", QJsonArray()},
        // A studio that has chosen no look at the backend: each booth keeps its own.
    };
}

HttpReply page(const QString &title, const QString &content, int status = 200)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the title stays plain
    // text. The title is escaped here, but content goes in as HTML, so callers escape the values
    // they put into it.
    const QString html = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body style=\"font-family:sans-serif;margin:3em\"><h1>%1</h1>%2</body></html>")
                             .arg(title.toHtmlEscaped(), content);
    return HttpReply::text(html.toUtf8(), status, "text/html; charset=utf-8");
}

} // namespace

FakeStudioBackend::FakeStudioBackend(Clock &clock, QObject *parent) : QObject(parent), clock_(clock), server_(this)
{
    // The text of driveAccount is copied into account here. A test that changes driveAccount later
    // affects the tokens and new events, but has to set account as well to change the answer of
    // GET /kiosk/me.
    account = defaultAccount(driveAccount);
    server_.setHandler([this](const std::shared_ptr<HttpExchange> &exchange) { handle(exchange); });
}

FakeStudioBackend::~FakeStudioBackend() = default;

bool FakeStudioBackend::listen(quint16 port)
{
    return server_.listen(port);
}

QUrl FakeStudioBackend::address() const
{
    return server_.address();
}

QString FakeStudioBackend::apiBase() const
{
    return address().toString() + kApiRoot;
}

QString FakeStudioBackend::addKioskKey(const QString &key)
{
    // made_ is one counter for keys, orders and events, so generated numbers aren't consecutive
    // per kind: after a first key starting "kiosk.1." the next generated order is order-2. A key
    // passed in doesn't advance it.
    const QString accepted = key.isEmpty() ? QStringLiteral("kiosk.%1.%2").arg(++made_).arg(randomHex(12)) : key;
    keys_.insert(accepted);
    return accepted;
}

void FakeStudioBackend::revokeKioskKey(const QString &key)
{
    keys_.remove(key);
}

FakeStudioBackend::Order &FakeStudioBackend::addOrder(Order order)
{
    // The id is settled first because the other defaults are built from it: order-2 gets the code
    // LV-ORDER-2, the folder order-2-folder and a link ending in /o/order-2. With a repeated id,
    // order() finds the one added first.
    if (order.id.isEmpty())
        order.id = QStringLiteral("order-%1").arg(++made_);
    if (order.code.isEmpty())
        order.code = QStringLiteral("LV-%1").arg(order.id.toUpper());
    if (order.drive.folderId.isEmpty())
        order.drive.folderId = order.id + QStringLiteral("-folder");
    if (order.orderUrl.isEmpty())
        order.orderUrl = address().toString() + QStringLiteral("/o/") + order.id;
    orders_.push_back(std::move(order));
    return orders_.back();
}

FakeStudioBackend::Order *FakeStudioBackend::order(const QString &id)
{
    for (Order &order : orders_)
        if (order.id == id)
            return &order;
    return nullptr;
}

FakeStudioBackend::Event &FakeStudioBackend::addEvent(Event event)
{
    if (event.id.isEmpty())
        event.id = QStringLiteral("event-%1").arg(++made_);
    // The folder ids and account are filled in as a set, keyed on folderId alone. With folderId
    // empty, originalsId, printsId and account are overwritten even if given; otherwise they stay
    // as they are.
    if (event.drive.folderId.isEmpty()) {
        event.drive.folderId = event.id + QStringLiteral("-folder");
        event.drive.originalsId = event.id + QStringLiteral("-originals");
        event.drive.printsId = event.id + QStringLiteral("-prints");
        event.drive.account = driveAccount;
    }
    if (event.shareUrl.isEmpty())
        event.shareUrl = address().toString() + QStringLiteral("/e/") + event.id;
    events_.push_back(std::move(event));
    return events_.back();
}

FakeStudioBackend::Event *FakeStudioBackend::event(const QString &id)
{
    for (Event &event : events_)
        if (event.id == id)
            return &event;
    return nullptr;
}

void FakeStudioBackend::serveFile(const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    files_.insert(path, {bytes, contentType});
}

bool FakeStudioBackend::approveLink(const QString &userCode)
{
    for (Link &link : links_) {
        // An approved link no longer matches, so approving the same code twice returns false and
        // the first key stays in place. addKioskKey() makes the new key valid before a poll
        // collects it.
        if (link.userCode == userCode && !link.approved) {
            link.approved = true;
            link.kioskKey = addKioskKey();
            return true;
        }
    }
    return false;
}

void FakeStudioBackend::script(const QByteArray &method, const QString &path, const HttpReply &reply, int times)
{
    // Scripts are tried in the order they were added, so a second one for the same request takes
    // over once the first is used up. A count of zero or less is never used up.
    scripts_.push_back(Script{method, path, reply, times});
}

std::vector<HttpRequest> FakeStudioBackend::requestsTo(const QByteArray &method, const QString &path) const
{
    std::vector<HttpRequest> found;
    for (const HttpRequest &request : requests_)
        if (request.method == method && matches(kApiRoot + path, request.path))
            found.push_back(request);
    return found;
}

void FakeStudioBackend::pressShutter(const QString &orderId)
{
    if (Order *pressed = order(orderId)) {
        // Counted before the polls are answered, so that the waiting requests receive the new
        // number. A press counts even when shutterOpen is false; an unknown order id does nothing.
        ++pressed->presses;
        answerLongPolls(orderId);
    }
}

void FakeStudioBackend::answerLongPolls(const QString &orderId)
{
    const Order *polled = order(orderId);
    // erase() invalidates the iterator, so the loop goes on from the one it returns. Removing the
    // entry also tells the timer set in routeOrder() that this exchange has been dealt with.
    for (auto it = longPolls_.begin(); it != longPolls_.end();) {
        if (it->orderId != orderId) {
            ++it;
            continue;
        }
        if (polled)
            it->exchange->respond(HttpReply::json(QJsonObject{{"n", polled->presses}, {"open", polled->shutterOpen}}));
        it = longPolls_.erase(it);
    }
}

QString FakeStudioBackend::stamp(const QDateTime &moment) const
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

void FakeStudioBackend::handle(const std::shared_ptr<HttpExchange> &exchange)
{
    // Recorded before anything is decided, so scripted and refused requests are kept too. The
    // signal also precedes the answer, so a directly connected slot can still add a script for
    // this very request.
    requests_.push_back(exchange->request());
    const QString path = exchange->request().path;
    emit received(exchange->request().method, path);
    if (path.startsWith(kApiRoot + u'/')) {
        const QString apiPath = path.mid(kApiRoot.size());
        if (!scripted(exchange, apiPath))
            route(exchange, apiPath);
        return;
    }
    servePage(exchange, path);
}

bool FakeStudioBackend::scripted(const std::shared_ptr<HttpExchange> &exchange, const QString &apiPath)
{
    for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
        if (it->method != exchange->request().method || !matches(it->path, apiPath))
            continue;
        // Copied because erase() destroys the script that holds it. With times 2, the first match
        // leaves 1 and the second reaches 0 and removes the script. Routing is skipped, so no key
        // is checked and no order changes.
        const HttpReply reply = it->reply;
        if (it->times > 0 && --it->times == 0)
            scripts_.erase(it);
        exchange->respond(reply);
        return true;
    }
    return false;
}

void FakeStudioBackend::route(const std::shared_ptr<HttpExchange> &exchange, const QString &apiPath)
{
    // Split before decoding, so an encoded slash (%2F) within an id stays inside its segment. The
    // value() calls below give an empty string past the end, so short paths need no length check.
    QStringList segments;
    for (const QString &segment : apiPath.split(u'/', Qt::SkipEmptyParts))
        segments.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    const QByteArray &method = exchange->request().method;
    // Linking comes before the key check because a kiosk gets its key from it. routeLink() sees an
    // empty action for "/device/link" and "poll" for "/device/link/poll".
    if (segments.value(0) == u"device" && segments.value(1) == u"link" && method == "POST" && segments.size() <= 3) {
        routeLink(exchange, segments.value(2));
        return;
    }
    if (segments.value(0) != u"kiosk") {
        exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
        return;
    }
    if (!keys_.contains(QString::fromUtf8(exchange->request().header("X-Kiosk-Key")))) {
        exchange->respond(
            HttpReply::error(401, QStringLiteral("This kiosk key is not valid. Sign the kiosk in again.")));
        return;
    }
    routeKiosk(exchange, segments);
}

void FakeStudioBackend::routeKiosk(const std::shared_ptr<HttpExchange> &exchange, const QStringList &segments)
{
    const HttpRequest &request = exchange->request();
    const bool post = request.method == "POST";
    const QJsonObject body = request.json();
    const QString what = segments.mid(1).join(u'/');
    const auto byPin = [this](const QString &pin) -> Order * {
        for (Order &order : orders_)
            if (order.pin == pin)
                return &order;
        return nullptr;
    };

    if (post && (what == u"lookup" || what == u"redeem")) {
        Order *found = byPin(body.value(u"pin").toString());
        if (!found)
            return exchange->respond(HttpReply::error(404, QStringLiteral("No booking has this PIN.")));
        if (found->status == u"done")
            return exchange->respond(HttpReply::error(409, QStringLiteral("This booking has been used already.")));
        if (what == u"lookup")
            return exchange->respond(HttpReply::json(QJsonObject{{"order", previewJson(*found)}}));
        found->status = QStringLiteral("shooting");
        // Set at the first redeem: 30 minutes give now plus 1800 seconds. An order that is still
        // shooting can be redeemed again and keeps its end time, as does one whose end the test
        // has set.
        if (!found->endsAt)
            found->endsAt = clock_.now().addSecs(found->minutes * 60);
        return exchange->respond(HttpReply::json(QJsonObject{
            {"order", orderJson(*found)}, {"warnMinutes", found->warnMinutes}, {"qrSeconds", found->qrSeconds}}));
    }
    if (segments.value(1) == u"orders" && segments.size() == 4) {
        Order *found = order(segments[2]);
        if (!found)
            return exchange->respond(HttpReply::error(404, QStringLiteral("No such order.")));
        return routeOrder(exchange, *found, segments[3]);
    }
    if (segments.value(1) == u"events" && segments.size() == 4) {
        Event *found = event(segments[2]);
        if (!found)
            return exchange->respond(HttpReply::error(404, QStringLiteral("No such event.")));
        return routeEvent(exchange, *found, segments[3]);
    }
    if (post && what == u"events") {
        Event &made = addEvent(Event{QString(), body.value(u"name").toString(), Drive{}, std::nullopt, QString()});
        return exchange->respond(HttpReply::json(eventJson(made)));
    }
    if (!post && what == u"drive-token") {
        // With the default lifetime the expiry lies 3600 seconds after clock_.now(). The number
        // rises with each request, drive-token-1 and then drive-token-2, which shows whether a
        // token was fetched again or reused.
        const QDateTime expires = clock_.now().addSecs(tokenLifetimeSeconds);
        return exchange->respond(
            HttpReply::json(QJsonObject{{"accessToken", QStringLiteral("drive-token-%1").arg(++tokens_)},
                                        {"expiresAt", stamp(expires)},
                                        {"account", driveAccount}}));
    }
    if (!post && what == u"frames")
        return exchange->respond(HttpReply::json(QJsonObject{{"frames", frames}}));
    if (post && what == u"themes/use") {
        const QString target = body.value(u"target").toString();
        if (target != u"kiosk" && target != u"guest" && target != u"both")
            return exchange->respond(HttpReply::error(400, QStringLiteral("Unknown target.")));
        // value() returns a copy, so the object is changed and put back whole. Starting from the
        // current one keeps the other side: target kiosk leaves guest alone, while both passes
        // both conditions.
        QJsonObject inUse = account.value(u"themeInUse").toObject();
        const QString id = body.value(u"id").toString();
        if (target != u"guest")
            inUse.insert(u"kiosk", id);
        if (target != u"kiosk")
            inUse.insert(u"guest", id);
        account.insert(u"themeInUse", inUse);
        return exchange->respond(HttpReply::json(ok()));
    }
    if (!post && what == u"me")
        return exchange->respond(HttpReply::json(account));
    if (post && what == u"signout") {
        revokeKioskKey(QString::fromUtf8(request.header("X-Kiosk-Key")));
        return exchange->respond(HttpReply::json(ok()));
    }
    exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
}

void FakeStudioBackend::routeOrder(const std::shared_ptr<HttpExchange> &exchange, Order &order, const QString &action)
{
    const HttpRequest &request = exchange->request();
    const bool post = request.method == "POST";
    if (!post && action == u"shutter") {
        const QString after = request.query.queryItemValue(QStringLiteral("after"));
        // With presses at 2, after=2 waits for the third press, while after=1 is behind and gets n
        // 2 at once. Without after, or with the shutter closed, the answer is also immediate.
        const bool waiting = !after.isEmpty() && order.shutterOpen && order.presses <= after.toLongLong();
        if (!waiting)
            return exchange->respond(HttpReply::json(QJsonObject{{"n", order.presses}, {"open", order.shutterOpen}}));
        longPolls_.push_back(LongPoll{exchange, order.id});
        const QString id = order.id;
        // Whoever removes the entry answers the exchange: if a press got there first, the timer
        // finds nothing and sends no second answer. Passing this as context cancels the call if
        // the backend is destroyed before the limit.
        QTimer::singleShot(longPollLimit_, this, [this, exchange, id] {
            for (auto it = longPolls_.begin(); it != longPolls_.end(); ++it) {
                if (it->exchange == exchange) {
                    longPolls_.erase(it);
                    if (const Order *polled = this->order(id))
                        exchange->respond(
                            HttpReply::json(QJsonObject{{"n", polled->presses}, {"open", polled->shutterOpen}}));
                    return;
                }
            }
        });
        return;
    }
    if (post && action == u"finish") {
        // A missing or non-numeric count is stored as 0, unlike the unset value before finish. The
        // done status makes further lookups and redeems of the PIN fail with 409.
        order.finishedShots = request.json().value(u"shots").toInteger();
        order.status = QStringLiteral("done");
        return exchange->respond(HttpReply::json(ok()));
    }
    if (post && action == u"uploads") {
        order.uploads = request.json();
        return exchange->respond(HttpReply::json(ok()));
    }
    if (post && action == u"folders")
        return exchange->respond(HttpReply::json(foldersJson(order)));
    exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
}

void FakeStudioBackend::routeEvent(const std::shared_ptr<HttpExchange> &exchange, Event &event, const QString &action)
{
    if (exchange->request().method != "POST")
        return exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
    if (action == u"folders")
        return exchange->respond(HttpReply::json(eventJson(event)));
    if (action == u"share")
        return exchange->respond(HttpReply::json(QJsonObject{{"url", event.shareUrl}}));
    if (action == u"stats") {
        event.stats = exchange->request().json();
        return exchange->respond(HttpReply::json(ok()));
    }
    exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
}

void FakeStudioBackend::routeLink(const std::shared_ptr<HttpExchange> &exchange, const QString &action)
{
    const QJsonObject body = exchange->request().json();
    if (action.isEmpty()) {
        const QString platform = body.value(u"platform").toString();
        if (platform != u"linux" && platform != u"macos")
            return exchange->respond(HttpReply::error(400, QStringLiteral("Unknown platform.")));
        Link link;
        // The kiosk polls with the device code, 32 hex digits, while approval goes by the short
        // user code, two groups of four such as 3F0A-91BC. The two are not interchangeable.
        link.deviceCode = randomHex(16);
        link.userCode = QStringLiteral("%1-%2").arg(randomHex(2).toUpper(), randomHex(2).toUpper());
        link.kioskName = body.value(u"name").toString();
        link.platform = platform;
        if (body.value(u"machine").isString())
            link.machine = body.value(u"machine").toString();
        link.expiresAt = clock_.now().addSecs(600);
        links_.push_back(link);
        return exchange->respond(HttpReply::json(
            QJsonObject{{"deviceCode", link.deviceCode},
                        {"userCode", link.userCode},
                        {"verifyUrl", address().toString() + QStringLiteral("/link?code=") + link.userCode},
                        {"expiresAt", stamp(link.expiresAt)},
                        {"interval", link.interval}}));
    }
    if (action != u"poll")
        return exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
    for (Link &link : links_) {
        if (link.deviceCode != body.value(u"deviceCode").toString())
            continue;
        ++link.polls;
        // The count is raised first, so approveAtPoll 1 approves at the first poll, and 2 answers
        // pending once and approved on the second.
        if (approveAtPoll > 0 && link.polls >= approveAtPoll && !link.approved)
            approveLink(link.userCode);
        // Checked before expiry, so a link approved in time still hands over its key when polled
        // after the 600 seconds. Repeated polls return the same key.
        if (link.approved) {
            const QJsonObject manager = account.value(u"account").toObject();
            return exchange->respond(HttpReply::json(QJsonObject{{"status", "approved"},
                                                                 {"kioskKey", link.kioskKey},
                                                                 {"account", manager},
                                                                 {"kiosk", QJsonObject{{"name", link.kioskName}}}}));
        }
        const bool expired = clock_.now() > link.expiresAt;
        return exchange->respond(HttpReply::json(QJsonObject{{"status", expired ? "expired" : "pending"}}));
    }
    exchange->respond(HttpReply::error(404, QStringLiteral("Unknown device code.")));
}

void FakeStudioBackend::servePage(const std::shared_ptr<HttpExchange> &exchange, const QString &path)
{
    const HttpRequest &request = exchange->request();
    // Files win over the pages below, whatever the method, so a file at /link would replace the
    // approval page. value() returns a copy, which the reference binding keeps alive.
    if (files_.contains(path)) {
        const auto &[bytes, type] = files_.value(path);
        return exchange->respond(HttpReply::text(bytes, 200, type));
    }
    if (path == u"/link" && request.method == "GET") {
        const QString code = request.query.queryItemValue(QStringLiteral("code"));
        // The code comes from the query and goes into HTML twice, as text and in an attribute, so
        // it is escaped before arg() fills both %1 places. The form sends it on to /link/approve.
        return exchange->respond(
            page(QStringLiteral("Approve kiosk"),
                 QStringLiteral("<p>Code <b>%1</b></p><form method=\"post\" action=\"/link/approve\">"
                                "<input type=\"hidden\" name=\"code\" value=\"%1\">"
                                "<button>Approve this kiosk</button></form>")
                     .arg(code.toHtmlEscaped())));
    }
    if (path == u"/link/approve" && request.method == "POST") {
        const QString code = QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(QStringLiteral("code"));
        if (approveLink(code))
            return exchange->respond(
                page(QStringLiteral("Approved"), QStringLiteral("<p>The kiosk signs in by itself.</p>")));
        return exchange->respond(
            page(QStringLiteral("Unknown code"), QStringLiteral("<p>No kiosk waits for this code.</p>"), 404));
    }
    exchange->respond(HttpReply::error(404, QStringLiteral("Not found.")));
}

QJsonObject FakeStudioBackend::previewJson(const Order &order) const
{
    // Sent by lookup, before the order is redeemed: it has the booking details and status but no
    // Drive ids or order link, which come with orderJson() on redeem.
    QJsonObject preview{{"id", order.id},         {"code", order.code},
                        {"status", order.status}, {"customerName", order.customerName},
                        {"people", order.people}, {"packageName", order.packageName},
                        {"camera", order.camera}, {"minutes", order.minutes},
                        {"picks", order.picks},   {"prints", order.prints},
                        {"total", order.total},   {"queueNo", 1}};
    if (order.endsAt)
        preview.insert(u"endsAt", stamp(*order.endsAt));
    return preview;
}

QJsonObject FakeStudioBackend::orderJson(const Order &order) const
{
    const Drive &drive = order.drive;
    QJsonObject object{{"id", order.id},
                       {"code", order.code},
                       {"customerName", order.customerName},
                       {"orderUrl", order.orderUrl},
                       {"minutes", order.minutes},
                       {"prints", order.prints},
                       {"drive", QJsonObject{{"folderId", drive.folderId},
                                             {"originalsId", orNull(drive.originalsId)},
                                             {"editedId", orNull(drive.editedId)},
                                             {"videosId", orNull(drive.videosId)},
                                             {"previewId", orNull(drive.previewId)},
                                             {"account", orNull(drive.account)}}}};
    if (order.endsAt)
        object.insert(u"endsAt", stamp(*order.endsAt));
    return object;
}

QJsonObject FakeStudioBackend::foldersJson(const Order &order) const
{
    const Drive &drive = order.drive;
    // The same ids as in orderJson(), but at the top level beside orderId instead of under drive.
    // printsId is left out of both; eventJson() sends it.
    return QJsonObject{{"folderId", drive.folderId},
                       {"account", orNull(drive.account)},
                       {"orderId", order.id},
                       {"originalsId", orNull(drive.originalsId)},
                       {"editedId", orNull(drive.editedId)},
                       {"videosId", orNull(drive.videosId)},
                       {"previewId", orNull(drive.previewId)}};
}

QJsonObject FakeStudioBackend::eventJson(const Event &event) const
{
    const Drive &drive = event.drive;
    // Answers both the creation of an event and its folders action, so the kiosk gets the same
    // shape either way. The share link is not included; the share action returns it.
    return QJsonObject{{"event", QJsonObject{{"id", event.id}, {"name", event.name}}},
                       {"drive", QJsonObject{{"folderId", drive.folderId},
                                             {"originalsId", orNull(drive.originalsId)},
                                             {"editedId", orNull(drive.editedId)},
                                             {"printsId", orNull(drive.printsId)},
                                             {"account", orNull(drive.account)}}}};
}

} // namespace lumivare::testing
