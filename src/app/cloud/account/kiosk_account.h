#pragma once

#include "base/clock.h"
#include "cloud/account/booth_account.h"
#include "cloud/device_link.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class KioskSettings;
class OnlineOrders;
class Preferences;

// The preference that keeps the last account the backend reported.
inline const QString kKioskAccountKey = QStringLiteral("kiosk.account");

// The kiosk's link to its studio account: signing in by a device link (a code that a manager
// approves in the browser), the account the backend reports, refreshing it, signing out, and the
// one sentence that says why sessions cannot start. Signed in means that the kiosk key is
// configured; the key itself lives in the kiosk settings. Emits changed() on every change.
class KioskAccount : public QObject {
    Q_OBJECT
public:
    KioskAccount(KioskSettings &settings, OnlineOrders &orders, Preferences &preferences,
                 Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~KioskAccount() override;

    bool signedIn() const;
    // Why sessions cannot start, or none.
    std::optional<QString> problem() const;

    const std::optional<BoothAccount> &account() const { return account_; }
    // The code of a sign-in waiting for its approval.
    const std::optional<DeviceLinkCode> &link() const { return link_; }
    // The last failure of a refresh or a sign-in, as a user text.
    const std::optional<QString> &error() const { return error_; }
    bool refreshing() const { return refreshing_; }
    // A sign-in waits for its code.
    bool starting() const { return starting_; }

    // Takes the stored account when the kiosk is signed in; unreadable data is ignored.
    void load();
    // Asks the backend for the account (nothing when signed out or while a refresh runs). Backend
    // failures become error() and a refused key signs the kiosk out; other failures are thrown.
    QCoro::Task<> refresh();
    // The backend refused the kiosk key: forgets it and the account.
    void keyRejected();
    // Links the kiosk by a new device code, polling until a manager approves it, the code runs
    // out or the sign-in is cancelled or replaced. True when the kiosk is signed in at its end;
    // failures become error().
    QCoro::Task<bool> signIn();
    void cancelSignIn();
    // Shows the approval page of the pending code again; throws BrowserError.
    void reopenSignInPage();
    // Signs out at the backend when it can, and here whatever the backend answered.
    QCoro::Task<> signOut();
    // The page where a manager connects the studio's Drive: the backend's, else the admin page.
    QString driveSetupAddress() const;
    // Opens driveSetupAddress; throws BrowserError.
    void openDriveSetup();

    // The name a kiosk of this host name gives itself at the backend.
    static QString kioskNameFor(const QString &hostName);

signals:
    void changed();

private:
    bool current(quint64 generation) const { return generation_ == generation; }
    void endSignIn(quint64 generation, std::optional<QString> failure);

    KioskSettings &settings_;
    OnlineOrders &orders_;
    Preferences &preferences_;
    Clock &clock_;
    std::optional<BoothAccount> account_;
    std::optional<DeviceLinkCode> link_;
    std::optional<QString> error_;
    bool refreshing_ = false;
    bool starting_ = false;
    // Raised by every sign-in and cancel; a sign-in whose number is no longer current stops.
    quint64 generation_ = 0;
};

} // namespace lumivare
