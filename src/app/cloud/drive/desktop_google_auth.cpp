/*
 * Keeps the desktop sign-in's tokens and renews the access token when it runs out. restore() loads
 * the refresh token, e-mail and scopes; accessToken() then answers from memory or starts
 * refresh(), which sends the form with post() and stores the answer with take(). Callers that
 * arrive meanwhile wait on the same future in pending_. The object may be destroyed during an
 * await, so the coroutines check a QPointer before they touch members again.
 */
#include "cloud/drive/desktop_google_auth.h"

#include "base/json_read.h"
#include "base/preferences.h"
#include "cloud/cloud_log.h"
#include "cloud/credentials/credential_store.h"
#include "cloud/drive/drive_errors.h"
#include "cloud/http_exchange.h"
#include "cloud/online_order_exception.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPromise>
#include <QUrl>

#include <QCoro/QCoroFuture>

namespace lumivare {

using namespace std::chrono_literals;

// The message itself is the translation key, so it is thrown untranslated and translated only
// here.
QString DesktopAuthException::text() const
{
    return l10n::tr(message());
}

DesktopGoogleAuth::DesktopGoogleAuth(DesktopGoogleConfig config, CredentialStore &credentials, Preferences &preferences,
                                     Clock &clock, QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), config_(std::move(config)), credentials_(credentials), preferences_(preferences), clock_(clock),
      network_(network)
{
    // A client passed in stays the caller's; only the one made here is owned.
    if (!network_) {
        ownNetwork_ = std::make_unique<QNetworkAccessManager>();
        network_ = ownNetwork_.get();
    }
}

// Defined here because the header only forward-declares QNetworkAccessManager, and the unique_ptr
// needs the complete type to delete it.
DesktopGoogleAuth::~DesktopGoogleAuth() = default;

QCoro::Task<bool> DesktopGoogleAuth::restore()
{
    const QPointer<DesktopGoogleAuth> self(this);
    std::optional<QString> token = co_await credentials_.read(kDesktopRefreshTokenKey);
    if (!self)
        co_return false;
    // An empty text counts as no token, in the store as well as in the preferences.
    if (!token || token->isEmpty()) {
        token = preferences_.text(kDesktopRefreshTokenKey);
        if (token && token->isEmpty())
            token.reset();
        if (token) {
            // Moved only once the store holds it: a failed write keeps the only copy in place.
            try {
                co_await credentials_.write(kDesktopRefreshTokenKey, *token);
                if (self)
                    preferences_.remove(kDesktopRefreshTokenKey);
            } catch (const std::exception &e) {
                qCDebug(lcDrive).noquote() << "the refresh token stays in the preferences: " + errorText(e);
            }
            if (!self)
                co_return false;
        }
    }
    refreshToken_ = token;
    email_ = refreshToken_ ? preferences_.text(kDesktopEmailKey) : std::nullopt;
    // Without a saved text the scopes stay unknown, which hasDriveScope() answers with true; a
    // saved but empty text gives an empty set and false.
    scopes_.reset();
    if (const std::optional<QString> scopes = preferences_.text(kDesktopScopesKey)) {
        const QStringList words = scopes->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        scopes_ = QSet<QString>(words.begin(), words.end());
    }
    co_return refreshToken_.has_value();
}

bool DesktopGoogleAuth::hasDriveScope() const
{
    if (!scopes_)
        return true;
    // Only the path of the scope's address is compared, and as a whole: "/auth/drive.readonly"
    // does not match.
    for (const QString &scope : *scopes_)
        if (QUrl(scope).path() == QLatin1String("/auth/drive.file"))
            return true;
    return false;
}

void DesktopGoogleAuth::forgetAccessToken()
{
    accessToken_.reset();
    expiry_.reset();
}

QCoro::Task<std::optional<QString>> DesktopGoogleAuth::accessToken()
{
    if (accessToken_ && expiry_ && clock_.now() < *expiry_)
        co_return std::optional<QString>(accessToken_); // a copy: QCoro moves from a returned lvalue
    if (!refreshToken_)
        co_return std::nullopt;
    // pending_ is set before the request starts, because a QCoro task runs at once up to its first
    // suspension; a second caller then finds the future and sends nothing.
    if (!pending_) {
        auto promise = std::make_shared<QPromise<Outcome>>();
        promise->start();
        pending_ = promise->future();
        const QPointer<DesktopGoogleAuth> self(this);
        // Runs on its own; every caller until it ends shares its outcome.
        [](QPointer<DesktopGoogleAuth> auth, std::shared_ptr<QPromise<Outcome>> shared) -> QCoro::Task<> {
            // The lambda gets its values as parameters, which live in the coroutine's frame;
            // captures would vanish with the temporary lambda at its first suspension.
            Outcome outcome;
            if (auth) {
                QCoro::Task<Outcome> run = auth->refresh();
                outcome = co_await run;
            }
            // Cleared before the result is published, so that a resumed caller who asks again
            // starts a new request instead of getting this outcome once more.
            if (auth)
                auth->pending_.reset();
            // Finished even when the object is gone, or the waiting callers would never resume;
            // after their await they use only local values.
            shared->addResult(outcome);
            shared->finish();
        }(self, promise);
    }
    const QFuture<Outcome> pending = *pending_;
    const Outcome outcome = co_await pending;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return outcome.token;
}

QCoro::Task<DesktopGoogleAuth::Outcome> DesktopGoogleAuth::refresh()
{
    const QPointer<DesktopGoogleAuth> self(this);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), refreshToken_.value_or(QString()));
    form.addQueryItem(QStringLiteral("client_id"), config_.clientId);
    form.addQueryItem(QStringLiteral("client_secret"), config_.clientSecret);
    Outcome outcome;
    // Exceptions are stored in the Outcome rather than thrown, since one result serves several
    // callers; accessToken() rethrows it in each of them.
    try {
        QCoro::Task<QJsonObject> request = post(form);
        const QJsonObject answer = co_await request;
        if (!self)
            co_return outcome;
        QCoro::Task<> taking = take(answer);
        co_await taking;
        if (self)
            outcome.token = accessToken_;
    } catch (const GoogleTokenError &e) {
        // invalid_grant is not kept as an error: the outcome stays empty, which leads to
        // dropRefreshToken() below, and the callers get no token instead of an exception.
        if (e.code() != QStringLiteral("invalid_grant"))
            outcome.error = std::current_exception();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    if (!outcome.error && !outcome.token && self) {
        // Revoked or expired for good: the stored sign-in ends.
        try {
            QCoro::Task<> dropping = dropRefreshToken();
            co_await dropping;
        } catch (...) {
            outcome.error = std::current_exception();
        }
    }
    co_return outcome;
}

QCoro::Task<> DesktopGoogleAuth::dropRefreshToken()
{
    // Memory and preferences are cleared before the await, so the token is out of use in this run
    // even when the credential store fails to remove it. The e-mail and the scopes stay.
    refreshToken_.reset();
    forgetAccessToken();
    preferences_.remove(kDesktopRefreshTokenKey);
    co_await credentials_.remove(kDesktopRefreshTokenKey);
}

QCoro::Task<QJsonObject> DesktopGoogleAuth::post(QUrlQuery form)
{
    QNetworkRequest request{QUrl(config_.tokenUrl)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    const QByteArray body = form.toString(QUrl::FullyEncoded).toUtf8();
    // The form carries the refresh token and the client secret: to the token endpoint only.
    QCoro::Task<HttpAnswer> sending = exchange(*network_, clock_, request, QByteArray("POST"), body,
                                               HttpLimits{60s, std::nullopt}, Redirects::sameOrigin);
    const HttpAnswer answer = co_await sending;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const std::optional<QJsonObject> object =
        document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
    // A 200 whose body is no JSON object also ends in the exception below.
    if (answer.status == 200 && object)
        co_return *object;
    // The code lets refresh() tell failures apart, the detail is for reading: status 400 with
    // error "invalid_grant" and description "Token revoked" gives "Google token 400: Token
    // revoked". Without either text the raw body is the detail.
    std::optional<QString> code;
    QString detail = QString::fromUtf8(answer.body);
    if (object) {
        const QJsonValue error = object->value(u"error");
        if (error.isString())
            code = error.toString();
        const QJsonValue description = object->value(u"error_description");
        if (description.isString())
            detail = description.toString();
        else if (code)
            detail = *code;
    }
    throw GoogleTokenError(QStringLiteral("Google token %1: %2").arg(answer.status).arg(detail), code);
}

QCoro::Task<> DesktopGoogleAuth::take(QJsonObject answer)
{
    const QJsonValue access = answer.value(u"access_token");
    if (!access.isString() || access.toString().isEmpty())
        throw DesktopAuthException(QStringLiteral("Google sent no access token"));
    const QDateTime now = clock_.now();
    const QJsonValue lifetime = answer.value(u"expires_in");
    const qint64 seconds = lifetime.isDouble() ? qint64(lifetime.toDouble()) : 3600;
    accessToken_ = access.toString();
    // The token counts as expired 60 s early, so it does not run out on its way to Drive: 3600 s
    // gives 3540 s of use. A lifetime of 30 s would put the expiry in the past, so it becomes now,
    // and the next call refreshes again.
    expiry_ = std::max(now, now.addSecs(seconds - 60));
    const QJsonValue scope = answer.value(u"scope");
    if (scope.isString()) {
        const QStringList words = scope.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        scopes_ = QSet<QString>(words.begin(), words.end());
        preferences_.setText(kDesktopScopesKey, words.join(QLatin1Char(' ')));
    }
    // An answer without a new refresh token leaves the current one in force.
    const QJsonValue refreshed = answer.value(u"refresh_token");
    if (refreshed.isString() && !refreshed.toString().isEmpty()) {
        const QString token = refreshed.toString();
        refreshToken_ = token;
        // Comes last because the object may be gone after this await; no member is touched
        // afterwards.
        co_await credentials_.write(kDesktopRefreshTokenKey, token);
    }
}

} // namespace lumivare
