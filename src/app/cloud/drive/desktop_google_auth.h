#pragma once
// The Google OAuth 2.0 tokens of the desktop sign-in: a stored refresh token turned into short
// access tokens by the refresh-token grant at the token endpoint. The refresh token is a secret
// and lives in the credential store; the e-mail and the granted scopes in the preferences.

#include "base/clock.h"
#include "cloud/drive/desktop_google_config.h"

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrlQuery>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivare {

class CredentialStore;
class Preferences;

inline const QString kDesktopRefreshTokenKey = QStringLiteral("drive.desktop.refreshToken");
inline const QString kDesktopEmailKey = QStringLiteral("drive.desktop.email");
inline const QString kDesktopScopesKey = QStringLiteral("drive.desktop.scopes");

class DesktopGoogleAuth : public QObject {
    Q_OBJECT
public:
    // network: the HTTP client to use; by default one of its own.
    DesktopGoogleAuth(DesktopGoogleConfig config, CredentialStore &credentials, Preferences &preferences, Clock &clock,
                      QNetworkAccessManager *network = nullptr, QObject *parent = nullptr);
    ~DesktopGoogleAuth() override;

    // Reads the stored sign-in; true when a refresh token exists. A refresh token that an earlier
    // version kept in the preferences moves to the credential store, and leaves the preferences
    // only once the store confirmed it. Throws CredentialStoreError when the store cannot be read.
    QCoro::Task<bool> restore();

    // True when the granted scopes are unknown or hold Drive's per-file scope.
    bool hasDriveScope() const;
    const std::optional<QString> &email() const { return email_; }
    bool hasRefreshToken() const { return refreshToken_.has_value(); }

    // A valid access token, refreshed when needed; none without a refresh token or when Google
    // refused it for good (invalid_grant, which ends the stored sign-in). Concurrent callers share
    // one token request. Other failures throw (GoogleTokenError, DesktopAuthException,
    // TransportFailure).
    QCoro::Task<std::optional<QString>> accessToken();
    // Drops the access token and its expiry; the refresh token stays.
    void forgetAccessToken();

private:
    struct Outcome {
        std::optional<QString> token;
        std::exception_ptr error;
    };

    QCoro::Task<Outcome> refresh();
    QCoro::Task<QJsonObject> post(QUrlQuery form);
    QCoro::Task<> take(QJsonObject answer);
    QCoro::Task<> dropRefreshToken();

    DesktopGoogleConfig config_;
    CredentialStore &credentials_;
    Preferences &preferences_;
    Clock &clock_;
    QPointer<QNetworkAccessManager> network_;
    std::unique_ptr<QNetworkAccessManager> ownNetwork_;
    std::optional<QString> refreshToken_;
    std::optional<QString> accessToken_;
    std::optional<QDateTime> expiry_;
    std::optional<QFuture<Outcome>> pending_;
    std::optional<QString> email_;
    std::optional<QSet<QString>> scopes_;
};

} // namespace lumivare
