// Drive destinations of orders and events, their repair when the folders moved, and the Drive
// access token that the backend hands out for the studio's Drive.
#include "cloud/online_orders.h"

#include "base/json_read.h"
#include "cloud/backend_time.h"
#include "cloud/cloud_log.h"
#include "cloud/online_order_exception.h"

#include <QDebug>
#include <QPromise>

#include <QCoro/QCoroFuture>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

// The account's operations hold the client weakly: the uploader may outlive it.
QCoro::Task<std::optional<QString>> tokenOf(QPointer<OnlineOrders> client)
{
    // The parameters are held by value in the coroutine's frame, so they last through the
    // suspension.
    if (!client)
        co_return std::nullopt;
    co_return co_await client->driveToken();
}

QCoro::Task<std::optional<DriveTarget>> relocateWith(QPointer<OnlineOrders> client, DriveTarget target, bool missing)
{
    if (!client)
        co_return std::nullopt;
    co_return co_await client->relocate(target, missing);
}

} // namespace

// Runs on its own; every caller of driveToken until it ends shares its result.
QCoro::Task<> OnlineOrders::shareTokenLoad(QPointer<OnlineOrders> self,
                                           std::shared_ptr<QPromise<std::optional<QString>>> promise)
{
    const std::optional<QString> token = co_await self->loadToken();
    // Cleared before the promise finishes: a caller that comes after this starts a new request
    // instead of joining one that is already over.
    if (self)
        self->tokens_.load.reset();
    // loadToken turns its exceptions into none, so a failed request still ends the wait of
    // everyone who shares it.
    promise->addResult(token);
    promise->finish();
}

DriveTarget OnlineOrders::driveTarget(const OnlineOrder &order)
{
    // The fields are filled by position and share one type, so a changed order in DriveFields
    // would compile and swap folders unnoticed.
    return target(
        order.id, order.code,
        DriveFields{order.account, order.editedId, order.folderId, order.originalsId, order.previewId, order.videosId});
}

// Two accounts are set here: account is the fixed "kiosk", while driveAccount names the Drive that
// holds the folders, which relocate compares with the Drive in use.
DriveTarget OnlineOrders::target(const QString &route, const QString &name, const DriveFields &fields)
{
    DriveTarget target;
    target.id = fields.folderId;
    target.name = name;
    target.account = QStringLiteral("kiosk");
    target.originals = fields.originalsId;
    target.edited = fields.editedId;
    target.videos = fields.videosId;
    target.previews = fields.previewId;
    target.route = route;
    target.driveAccount = fields.account;
    return target;
}

QCoro::Task<std::optional<DriveTarget>> OnlineOrders::relocate(const DriveTarget &target, bool missing)
{
    const DriveTarget old = target; // the caller's target may not outlive the first suspension
    // A target without a route is looked up by its name; with neither there is nothing to ask the
    // backend for.
    const std::optional<QString> route = old.route ? old.route : old.name;
    if (!route)
        co_return std::nullopt;
    const QPointer<OnlineOrders> self(this);
    if (!missing) {
        // The token itself is not needed here. The call brings tokens_.account up to date, unless
        // a cached token is still good.
        co_await driveToken();
        if (!self)
            co_return std::nullopt;
        const std::optional<QString> &inUse = tokens_.account;
        // An unknown account on either side also keeps the old target; only two known and
        // different accounts lead to a request. With missing set this test is skipped and the
        // backend is asked directly.
        if (!inUse || !old.driveAccount || *old.driveAccount == *inUse)
            co_return std::nullopt; // the folders are on the Drive in use
    }
    // The 6 is the length of "event:", so "event:42/prints" is passed on as "42/prints".
    if (route->startsWith(u"event:"))
        co_return co_await relocateEvent(route->mid(6), old, missing);
    co_return co_await relocateOrder(*route, old, missing);
}

QCoro::Task<std::optional<DriveTarget>> OnlineOrders::relocateOrder(QString route, DriveTarget old, bool missing)
{
    try {
        const QJsonObject body{{"check", missing}};
        const QJsonObject answer = co_await call(
            QByteArray("POST"), QStringLiteral("/kiosk/orders/") + pathComponent(route) + "/folders", body);
        DriveFields fields;
        fields.folderId = json::readText(answer, u"folderId");
        // An answer without a main folder is no usable target, so the old one stays.
        if (!fields.folderId)
            co_return std::nullopt;
        fields.account = json::readText(answer, u"account");
        const std::optional<QString> orderId = json::readText(answer, u"orderId");
        fields.originalsId = json::readText(answer, u"originalsId");
        fields.editedId = json::readText(answer, u"editedId");
        fields.videosId = json::readText(answer, u"videosId");
        fields.previewId = json::readText(answer, u"previewId");
        // Both must match: the same folder under another account still counts as a move.
        if (fields.folderId == old.id && fields.account == old.driveAccount)
            co_return std::nullopt;
        qCDebug(lcOnline).noquote() << "order " + route + ": Drive folders moved to " + *fields.folderId;
        // The order id from the answer becomes the new route, so a target that was found by its
        // name is asked for by id next time. The name is carried over from the old target.
        co_return target(orderId.value_or(route), old.name.value_or(QString()), fields);
    } catch (const OnlineOrderException &e) {
        // Only a 404 leaves this method as an exception; other failures are logged and keep the
        // old target. A throw from inside a handler is not caught by the handlers beside it, so
        // the one for std::exception does not swallow it.
        if (e.status() == 404)
            throw DriveTargetGone("order " + route + ": " + e.message());
        qCDebug(lcOnline).noquote() << "folders of " + route + ": " + e.message();
    } catch (const std::exception &e) {
        qCDebug(lcOnline).noquote() << "folders of " + route + ": " + errorText(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DriveTarget>> OnlineOrders::relocateEvent(QString eventRoute, DriveTarget old, bool missing)
{
    QString eventId = eventRoute;
    // The suffix is cut off before the request, as pathComponent would encode its slash:
    // "42/prints" asks for event "42". The flag remembers which of the event's two targets to
    // rebuild.
    const bool prints = eventId.endsWith(u"/prints");
    if (prints)
        eventId.chop(7);
    try {
        const QJsonObject body{{"check", missing}};
        const QJsonObject answer = co_await call(
            QByteArray("POST"), QStringLiteral("/kiosk/events/") + pathComponent(eventId) + "/folders", body);
        // An answer without an event or a Drive folder throws here. Such an exception carries no
        // status, so it cannot pass for a 404 and ends as none.
        const StudioEvent event = StudioEvent::fromJson(answer);
        const DriveTarget candidate = prints ? event.printsTarget() : event.target();
        if (candidate.id == old.id && candidate.driveAccount == old.driveAccount)
            co_return std::nullopt;
        co_return candidate;
    } catch (const OnlineOrderException &e) {
        if (e.status() == 404)
            throw DriveTargetGone("event " + eventRoute + ": " + e.message());
        qCDebug(lcOnline).noquote() << "folders of event " + eventRoute + ": " + e.message();
    } catch (const std::exception &e) {
        qCDebug(lcOnline).noquote() << "folders of event " + eventRoute + ": " + errorText(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> OnlineOrders::driveToken()
{
    const QDateTime now = clock_.now();
    // Both limits must hold. A token fetched at 12:00:00 that expires at 13:00:00 is reused at
    // 12:00:59 but not at 12:01:00; one that expires at 12:00:40 is not reused at all. Without an
    // expiry time the token is fetched anew for each call that finds no request under way.
    if (tokens_.token && tokens_.expiresAt && now < tokens_.expiresAt->addSecs(-60) &&
        (!tokens_.fetchedAt || tokens_.fetchedAt->msecsTo(now) < 60'000))
        co_return std::optional<QString>(tokens_.token); // a copy: QCoro moves from an lvalue it returns
    if (tokens_.load) {
        // The future is copied because shareTokenLoad resets tokens_.load before the waiting
        // callers resume.
        const QFuture<std::optional<QString>> load = *tokens_.load;
        co_return co_await load;
    }
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    const QFuture<std::optional<QString>> load = promise->future();
    // Stored before the task starts, because a QCoro task runs at once up to its first suspension.
    // A kiosk that is not signed in fails without suspending; storing the future afterwards would
    // leave a finished one in place, and later callers would get its none again and again.
    tokens_.load = load;
    shareTokenLoad(QPointer<OnlineOrders>(this), promise);
    co_return co_await load;
}

QCoro::Task<std::optional<QString>> OnlineOrders::loadToken()
{
    const QPointer<OnlineOrders> self(this);
    try {
        const QJsonObject answer = co_await call(QByteArray("GET"), QStringLiteral("/kiosk/drive-token"));
        const std::optional<QString> token = json::readText(answer, u"accessToken");
        const std::optional<QString> account = json::readText(answer, u"account");
        if (!self)
            co_return std::nullopt;
        // The cache is written only after a successful answer. After a failure it keeps its old
        // values, so relocate still has the last known account to compare with.
        tokens_.token = token;
        tokens_.expiresAt = backendTime(answer.value(u"expiresAt"));
        tokens_.fetchedAt = clock_.now();
        tokens_.account = account;
        co_return token;
    } catch (const std::exception &e) {
        qCDebug(lcOnline).noquote() << "drive token: " + errorText(e);
    }
    co_return std::nullopt;
}

// The account is kept for relocate, and a request already under way is not stopped: its answer
// fills the cache again.
void OnlineOrders::forgetToken()
{
    tokens_.token.reset();
    tokens_.expiresAt.reset();
    tokens_.fetchedAt.reset();
}

// Built at the first call and kept, so the returned reference is valid as long as this client. The
// functions inside may be copied and outlive it, which is why they hold it weakly.
const DriveAccount &OnlineOrders::driveAccount()
{
    if (!driveAccount_) {
        const QPointer<OnlineOrders> self(this);
        DriveAccount account;
        // The lambda only passes its capture to a free coroutine. Were the lambda itself the
        // coroutine, its captures would be lost with the lambda while the task is suspended.
        account.token = [self] { return tokenOf(self); };
        account.forget = [self] {
            if (self)
                self->forgetToken();
        };
        account.relocate = [self](const DriveTarget &target, bool missing) {
            return relocateWith(self, target, missing);
        };
        driveAccount_ = std::move(account);
    }
    return *driveAccount_;
}

} // namespace lumivare
