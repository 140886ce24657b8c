// Events, slot frames and looks at the backend, the studio account and the device link.
#include "cloud/online_orders.h"

#include "base/json_read.h"
#include "cloud/http_exchange.h"
#include "cloud/online_order_exception.h"
#include "cloud/web_address.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"

#include <QJsonArray>
#include <QNetworkAccessManager>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

OnlineOrderException downloadRefused(int status)
{
    return OnlineOrderException(l10n::tr("Could not download the frame ({code}).", {{"code", status}}), false, status);
}

} // namespace

QCoro::Task<StudioEvent> OnlineOrders::startEvent(const QString &name)
{
    const QJsonObject body{{"name", name}};
    const QJsonObject answer = co_await call(QByteArray("POST"), QStringLiteral("/kiosk/events"), body);
    co_return StudioEvent::fromJson(answer);
}

QCoro::Task<QString> OnlineOrders::shareEvent(const QString &eventId)
{
    // The empty object is sent as "{}"; leaving the body out would send no bytes at all.
    const QJsonObject answer = co_await call(
        QByteArray("POST"), QStringLiteral("/kiosk/events/") + pathComponent(eventId) + "/share", QJsonObject());
    const std::optional<QString> url = json::readText(answer, u"url");
    if (!url)
        throw json::TypeError(QStringLiteral("\"url\" is missing"));
    co_return backendWebAddress(*url);
}

QCoro::Task<> OnlineOrders::eventStats(const QString &eventId, qint64 shots, qint64 prints)
{
    const QJsonObject body{{"shots", shots}, {"prints", prints}};
    co_await call(QByteArray("POST"), QStringLiteral("/kiosk/events/") + pathComponent(eventId) + "/stats", body);
}

QCoro::Task<QList<SlotFrame>> OnlineOrders::frames()
{
    // Read before the request, so a change of the settings while it runs cannot resolve the images
    // against another server.
    const QUrl base(settings_.apiBase()); // the address the frames were asked of
    const QJsonObject answer = co_await call(QByteArray("GET"), QStringLiteral("/kiosk/frames"));
    const QJsonValue list = answer.value(u"frames");
    if (!list.isArray())
        throw json::TypeError(QStringLiteral("\"frames\" is not a list"));
    QList<SlotFrame> frames;
    for (const QJsonValue item : list.toArray()) {
        // One bad entry fails the whole list; there is no partial result.
        if (!item.isObject())
            throw json::TypeError(QStringLiteral("\"frames\" holds a value that is not an object"));
        QJsonObject record = item.toObject();
        const QJsonValue imageUrl = record.value(u"imageUrl");
        // An absolute address stays as it is. A relative one replaces the last segment of the base
        // path: with the base path "/api", "img/a.png" becomes "/img/a.png" on the same host. A
        // value that is not a string is left for fromBackendJson to judge.
        if (imageUrl.isString())
            record.insert(u"imageUrl",
                          backendWebAddress(base.resolved(QUrl(imageUrl.toString())).toString(QUrl::FullyEncoded)));
        frames.append(SlotFrame::fromBackendJson(record));
    }
    co_return frames;
}

// Goes to exchange directly rather than through send, because the answer is raw bytes and the
// request must not carry the key or machine headers. The address is parsed before the first
// suspension, so the caller's string is not needed later.
QCoro::Task<QByteArray> OnlineOrders::download(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    // Frame addresses come from the backend: only web addresses, never a local file.
    if (!isWebAddress(address))
        throw NetworkError(QStringLiteral("not a web address: %1").arg(url));
    HttpAnswer answer;
    try {
        answer = co_await exchange(*network_, clock_, QNetworkRequest(address), "GET", QByteArray(),
                                   HttpLimits{60s, std::nullopt, kMaxFrameBytes});
    } catch (const TransportFailure &failure) {
        // These kinds get the usual connection message. TLS and other failures leave as
        // NetworkError with their own text, unlike in send, where all of them become
        // OnlineOrderException.
        if (failure.kind() == TransportFailureKind::timeout || failure.kind() == TransportFailureKind::socket ||
            failure.kind() == TransportFailureKind::client)
            throw OnlineOrderException(networkMessage(), true);
        throw NetworkError(failure.message());
    }
    // Stricter than send: any status but 200 is refused, even another 2xx.
    if (answer.status != 200)
        throw downloadRefused(answer.status);
    co_return answer.body;
}

QCoro::Task<> OnlineOrders::useTheme(const QString &lookId, const QString &target)
{
    const QJsonObject body{{"id", lookId}, {"target", target}};
    co_await call(QByteArray("POST"), QStringLiteral("/kiosk/themes/use"), body);
}

QCoro::Task<QJsonObject> OnlineOrders::me()
{
    co_return co_await call(QByteArray("GET"), QStringLiteral("/kiosk/me"));
}

// Only tells the backend; the key in the kiosk settings is not touched here.
QCoro::Task<> OnlineOrders::signOut()
{
    co_await call(QByteArray("POST"), QStringLiteral("/kiosk/signout"), QJsonObject());
}

// Sent unsigned, because a kiosk that is not linked yet has no key and send would refuse a signed
// request. The machine header is left out with the key, so the identifier travels in the body
// instead.
QCoro::Task<DeviceLinkCode> OnlineOrders::startLink(const QString &kioskName)
{
    // The name is copied into the body before the first suspension, after which the caller's
    // string may be gone.
    QJsonObject body{{"name", kioskName}, {"platform", platformName()}};
    if (machineId_) {
        const QPointer<OnlineOrders> self(this);
        const MachineIdSource source = machineId_;
        const std::optional<QString> machine = co_await source();
        if (!self)
            throw StateError(QStringLiteral("the studio backend client is gone"));
        if (machine)
            body.insert("machine", *machine);
    }
    // Taken before the request so that the code after it needs no member; the time itself is read
    // when the answer is there.
    Clock &clock = clock_;
    const QJsonObject answer =
        co_await send(QByteArray("POST"), QStringLiteral("/device/link"), body, false, std::nullopt);
    co_return DeviceLinkCode::fromJson(answer, clock.now());
}

QCoro::Task<std::optional<LinkApproval>> OnlineOrders::pollLink(const QString &deviceCode)
{
    const QJsonObject body{{"deviceCode", deviceCode}};
    const QJsonObject answer =
        co_await send(QByteArray("POST"), QStringLiteral("/device/link/poll"), body, false, std::nullopt);
    // Any other status, or none at all, means not approved yet, and the caller may ask again.
    // Failures of the request itself still throw.
    if (answer.value(u"status") != QJsonValue(QStringLiteral("approved")))
        co_return std::nullopt;
    co_return LinkApproval::fromJson(answer);
}

} // namespace lumivare
