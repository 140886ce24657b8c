// The kiosk's bookings at the backend: lookup, redeem, the phone remote shutter, finishing an
// order and its upload progress.
#include "cloud/online_orders.h"

#include "base/json_read.h"
#include "cloud/cloud_log.h"
#include "cloud/online_order_exception.h"

#include <QDebug>

namespace lumivare {

using namespace std::chrono_literals;

QCoro::Task<OnlineOrderPreview> OnlineOrders::lookup(const QString &pin)
{
    const QJsonObject body{{"pin", pin}};
    const QJsonObject answer = co_await call(QByteArray("POST"), QStringLiteral("/kiosk/lookup"), body);
    // An answer without "order" is read as an empty object, so fromJson decides what that means.
    co_return OnlineOrderPreview::fromJson(json::readObject(answer, u"order").value_or(QJsonObject()));
}

QCoro::Task<RedeemResult> OnlineOrders::redeem(const QString &pin)
{
    const QJsonObject body{{"pin", pin}};
    const QJsonObject answer = co_await call(QByteArray("POST"), QStringLiteral("/kiosk/redeem"), body);
    RedeemResult result{OnlineOrder::fromJson(json::readObject(answer, u"order").value_or(QJsonObject()))};
    // Fallbacks for an answer that leaves these out: 2 minutes and 60 seconds.
    result.warnMinutes = json::readInteger(answer, u"warnMinutes").value_or(2);
    result.qrSeconds = json::readInteger(answer, u"qrSeconds").value_or(60);
    co_return result;
}

QCoro::Task<ShutterState> OnlineOrders::shutter(const QString &orderId, std::optional<qint64> after)
{
    QString path = "/kiosk/orders/" + pathComponent(orderId) + "/shutter";
    std::optional<Milliseconds> wait;
    // With after = 3 the path ends in "/shutter?after=3" and the limit rises from the default 15 s
    // to 40 s, as the backend may hold the answer back during a long poll.
    if (after) {
        path += "?after=" + QString::number(*after);
        wait = 40s;
    }
    const QJsonObject answer = co_await call(QByteArray("GET"), path, std::nullopt, wait);
    co_return ShutterState{json::readInteger(answer, u"n").value_or(0), json::readTrue(answer, u"open")};
}

QCoro::Task<bool> OnlineOrders::finishInBackground(QString orderId, qint64 shots)
{
    static constexpr Milliseconds pauses[] = {5s, 30s, 120s, 300s}; // before attempts 2 to 5
    const QPointer<OnlineOrders> self(this);
    // Taken now so that the sleep below does not reach through this object, which may be gone by
    // then.
    Clock &clock = clock_;
    for (int attempt = 0;; ++attempt) {
        try {
            const QJsonObject body{{"shots", shots}};
            co_await call(QByteArray("POST"), QStringLiteral("/kiosk/orders/") + pathComponent(orderId) + "/finish",
                          body);
            co_return true;
        } catch (const std::exception &e) {
            qCDebug(lcOnline).noquote() << "finish " + orderId + ": " + errorText(e);
        }
        // The fifth failure ends the loop before pauses, which has four entries, is read past its
        // end. By then the pauses alone have taken 455 s.
        if (attempt == 4)
            co_return false;
        co_await clock.sleep(pauses[attempt]);
        if (!self)
            co_return false;
    }
}

QCoro::Task<> OnlineOrders::reportUploads(const QString &orderId, const UploadCounts &counts)
{
    // The counts are turned into JSON before the first suspension, so the caller's references need
    // not outlive it.
    co_await call(QByteArray("POST"), QStringLiteral("/kiosk/orders/") + pathComponent(orderId) + "/uploads",
                  counts.toJson());
}

} // namespace lumivare
