/*
 * Sends the JSON requests to the studio backend and turns each outcome into an object or an
 * exception. Signed requests enter through call, unsigned ones go straight to send, which checks
 * the settings, asks for the machine identifier, hands the request to exchange and sorts the
 * answer. Key and address are read before the first suspension, so one request never mixes two
 * states of the settings. Only a 2xx answer that holds a JSON object counts as success.
 */
#include "cloud/online_orders.h"

#include "cloud/http_exchange.h"
#include "cloud/online_order_exception.h"
#include "cloud/web_address.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

constexpr Milliseconds kDefaultWait = 15s;

// Each kind of transport failure becomes an exception with network set and no status, since no
// answer came.
OnlineOrderException unreachable(const TransportFailure &failure)
{
    switch (failure.kind()) {
    case TransportFailureKind::timeout:
    case TransportFailureKind::socket:
    case TransportFailureKind::client:
        return OnlineOrderException(OnlineOrders::networkMessage(), true);
    case TransportFailureKind::secure:
        return OnlineOrderException(
            l10n::tr("Could not connect securely to the studio server ({error}). Check the computer’s date and time.",
                     {{"error", failure.message()}}),
            true);
    case TransportFailureKind::other:
        break;
    }
    return OnlineOrderException(OnlineOrders::networkMessage() + " (" + failure.message() + ")", true);
}

} // namespace

// The slash is encoded too, so "a/b" becomes "a%2Fb" and stays one segment.
QString pathComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A client passed in stays the caller's; the default one is a child of this object and goes with
// it.
OnlineOrders::OnlineOrders(KioskSettings &settings, Clock &clock, MachineIdSource machineId,
                           QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), settings_(settings), clock_(clock), machineId_(std::move(machineId)),
      network_(network ? network : new QNetworkAccessManager(this))
{
}

OnlineOrders::~OnlineOrders() = default;

bool OnlineOrders::configured() const
{
    return settings_.kioskKey().contains(u'.') && !settings_.apiBase().isEmpty();
}

QString OnlineOrders::networkMessage()
{
    return l10n::tr("No connection to the studio server. Check the internet or ask the staff.");
}

QUrl OnlineOrders::uri(const QString &path) const
{
    return QUrl(settings_.apiBase() + path, QUrl::StrictMode);
}

QCoro::Task<QJsonObject> OnlineOrders::call(QByteArray method, QString path, std::optional<QJsonObject> body,
                                            std::optional<Milliseconds> wait)
{
    co_return co_await send(std::move(method), std::move(path), std::move(body), true, wait);
}

QCoro::Task<QJsonObject> OnlineOrders::send(QByteArray method, QString path, std::optional<QJsonObject> body, bool auth,
                                            std::optional<Milliseconds> wait)
{
    const Milliseconds limit = wait.value_or(kDefaultWait);
    if (auth && !configured())
        throw OnlineOrderException(l10n::tr("This kiosk is not signed in to the studio yet."), false);

    // From the first co_await on, this object may be destroyed, so it is watched weakly.
    const QPointer<OnlineOrders> self(this);
    const QString key = settings_.kioskKey();
    const QUrl url = uri(path);
    std::optional<QString> machine;
    if (auth && machineId_) {
        // The local copy keeps the function and its captures alive while its task is suspended,
        // even if this object goes.
        const MachineIdSource source = machineId_;
        machine = co_await source();
        // The exchange below uses network_ and clock_, so the coroutine must not go on without its
        // object.
        if (!self)
            throw StateError(QStringLiteral("the studio backend client is gone"));
    }
    if (!isWebAddress(url))
        throw OnlineOrderException(l10n::tr("The studio web address in the kiosk settings is not valid."), false);

    QNetworkRequest request(url);
    if (auth)
        request.setRawHeader("X-Kiosk-Key", key.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    if (machine)
        request.setRawHeader("X-Lumivare-Machine", machine->toUtf8());
    const QByteArray payload = body ? QJsonDocument(*body).toJson(QJsonDocument::Compact) : QByteArray();

    HttpAnswer answer;
    try {
        // The kiosk key goes only to the studio server it was meant for.
        answer = co_await exchange(*network_, clock_, request, method, payload, HttpLimits{limit, limit},
                                   Redirects::sameOrigin);
    } catch (const TransportFailure &failure) {
        throw unreachable(failure);
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &parseError);
    // An empty body does not parse, so even a 204 ends in the last throw below.
    const bool hasObject = parseError.error == QJsonParseError::NoError && document.isObject();
    if (answer.status >= 200 && answer.status <= 299 && hasObject)
        co_return document.object();
    if (hasObject) {
        // The backend's own text wins when it is not blank: a 409 with the error " PIN used "
        // throws "PIN used" with status 409. A 2xx object has already returned, so its "error"
        // field is not looked at.
        const QJsonValue error = document.object().value(u"error");
        if (error.isString() && !error.toString().trimmed().isEmpty())
            throw OnlineOrderException(error.toString().trimmed(), false, answer.status);
    }
    throw OnlineOrderException(
        l10n::tr("The studio server answered {code}. Please ask the staff.", {{"code", answer.status}}), false,
        answer.status);
}

} // namespace lumivare
