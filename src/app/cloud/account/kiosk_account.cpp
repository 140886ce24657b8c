/*
 * Runs sign-in, refresh and sign-out as coroutines over the backend client and mirrors their
 * progress in the account, link, error and flag members, announced by changed(). signIn stores the
 * approved key, sets a provisional account and then awaits refresh, which fetches the full record
 * and saves it for load to restore. Raising generation_ makes a waiting sign-in stale; it notices
 * at its next check. The object may be destroyed while a coroutine is suspended, so a QPointer is
 * tested before members are touched again. A refused key and a sign-out both end in keyRejected.
 */
#include "cloud/account/kiosk_account.h"

#include "base/preferences.h"
#include "cloud/browser.h"
#include "cloud/cloud_log.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QPointer>
#include <QSysInfo>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

// A broken answer must not make the kiosk poll the backend in a tight loop.
constexpr std::chrono::seconds kShortestPollInterval = 1s;

} // namespace

KioskAccount::KioskAccount(KioskSettings &settings, OnlineOrders &orders, Preferences &preferences, Clock &clock,
                           QObject *parent)
    : QObject(parent), settings_(settings), orders_(orders), preferences_(preferences), clock_(clock)
{
}

KioskAccount::~KioskAccount() = default;

// Asks the backend client, not account_, so a signed-in kiosk can be without an account record,
// for example when the stored one could not be read.
bool KioskAccount::signedIn() const
{
    return orders_.configured();
}

std::optional<QString> KioskAccount::problem() const
{
    if (!signedIn())
        return l10n::tr("This kiosk is not signed in. Staff: sign in with a manager account in the kiosk settings.");
    // Without an account record the state of the Drive is unknown, and no problem is reported.
    if (account_ && !account_->driveReady)
        return l10n::tr("The studio’s Google Drive is not connected, so photos cannot upload. Staff: connect it in "
                        "the kiosk settings.");
    return std::nullopt;
}

void KioskAccount::load()
{
    const std::optional<QString> stored = preferences_.text(kKioskAccountKey);
    if (stored && signedIn()) {
        try {
            account_ = BoothAccount::fromText(*stored);
        } catch (const std::exception &e) {
            // account_ keeps its earlier value here, because the assignment comes after the
            // parsing that threw.
            qCDebug(lcAccount).noquote() << "stored account ignored: " + errorText(e);
        }
    }
    emit changed();
}

QCoro::Task<> KioskAccount::refresh()
{
    if (!signedIn() || refreshing_)
        co_return;
    refreshing_ = true;
    emit changed();
    const QPointer<KioskAccount> self(this);
    // Other failures are held back until the flag is cleared and changed() is emitted. Thrown
    // straight away, they would leave refreshing_ set and make later refreshes return at once.
    std::exception_ptr passOn;
    try {
        auto asked = orders_.me();
        const QJsonObject answer = co_await asked;
        if (!self)
            co_return;
        // Parsed before anything is assigned: an answer of the wrong shape throws here and leaves
        // both account_ and the stored text as they were.
        const BoothAccount reported = BoothAccount::fromJson(answer);
        account_ = reported;
        error_.reset();
        preferences_.setText(kKioskAccountKey, reported.toText());
    } catch (const OnlineOrderException &e) {
        if (self) {
            error_ = e.message();
            // keyRejected does not touch error_, so the backend's message stays readable after the
            // kiosk is signed out.
            if (e.status() == 401)
                keyRejected();
        }
    } catch (...) {
        passOn = std::current_exception();
    }
    if (self) {
        refreshing_ = false;
        emit changed();
    }
    if (passOn)
        std::rethrow_exception(passOn);
}

// Removes the stored record as well as the one in memory, so that a later load cannot bring back
// the account of a key that is gone.
void KioskAccount::keyRejected()
{
    settings_.update({.kioskKey = QString()});
    account_.reset();
    emit changed();
    preferences_.remove(kKioskAccountKey);
}

QCoro::Task<bool> KioskAccount::signIn()
{
    const quint64 mine = ++generation_;
    error_.reset();
    link_.reset();
    starting_ = true;
    emit changed();

    const QPointer<KioskAccount> self(this);
    // Tests self first, since generation_ must not be read once the object is destroyed. It has to
    // be asked again after each suspension in the polling.
    const auto stillMine = [&self, mine] { return self && self->current(mine); };
    std::optional<QString> failure;
    bool linked = false;
    try {
        auto starting = orders_.startLink(kioskNameFor(QSysInfo::machineHostName()));
        const DeviceLinkCode code = co_await starting;
        if (!stillMine())
            co_return false;
        starting_ = false;
        link_ = code;
        emit changed();
        // A browser that does not open is no failure of the sign-in: the code stays in link_,
        // polling goes on, and reopenSignInPage can try again.
        try {
            openInBrowser(code.verifyUrl);
        } catch (const std::exception &e) {
            qCDebug(lcAccount).noquote() << "browser: " + errorText(e);
        }

        // An interval of 0 becomes 1 s, while one of 5 s stays as it is.
        const Milliseconds interval = std::max<Milliseconds>(code.interval, kShortestPollInterval);
        std::optional<LinkApproval> approval;
        while (!approval) {
            // Thrown outside the inner try, so it ends the polling and becomes the failure text in
            // the outer handler.
            if (clock_.now() > code.expiresAt)
                throw OnlineOrderException(l10n::tr("The sign-in code ran out. Try again."), false);
            auto waiting = clock_.sleep(interval);
            co_await waiting;
            if (!stillMine())
                co_return false;
            try {
                auto polling = orders_.pollLink(code.deviceCode);
                approval = co_await polling;
            } catch (const OnlineOrderException &e) {
                // A network failure leaves approval empty, so the loop waits another interval and
                // asks again. Any other backend error ends the sign-in.
                if (!e.network())
                    throw;
            }
            // A sign-in cancelled or replaced while its poll was under way drops the answer.
            if (!stillMine())
                co_return false;
        }

        // The key must be stored before refresh is called, because refresh returns at once while
        // the kiosk is not signed in.
        settings_.update({.kioskKey = approval->kioskKey});
        account_ = BoothAccount::fromApproval(*approval);
        link_.reset();
        emit changed();
        auto refreshing = refresh();
        co_await refreshing;
        if (!self)
            co_return false;
        // Asked anew, not assumed true: if the backend answered the refresh with 401, keyRejected
        // has already removed the key.
        linked = signedIn();
    } catch (const OnlineOrderException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = l10n::tr("Could not sign in: {error}", {{"error", errorText(e)}});
    }
    if (stillMine())
        endSignIn(mine, failure);
    co_return linked;
}

void KioskAccount::endSignIn(quint64 generation, std::optional<QString> failure)
{
    if (!current(generation))
        return;
    // Without a failure error_ is left alone, so a message set by the refresh inside signIn
    // survives.
    if (failure)
        error_ = std::move(failure);
    starting_ = false;
    link_.reset();
    emit changed();
}

void KioskAccount::cancelSignIn()
{
    ++generation_;
    link_.reset();
    // The cancelled sign-in no longer clears its own flag.
    starting_ = false;
    emit changed();
}

void KioskAccount::reopenSignInPage()
{
    if (link_)
        openInBrowser(link_->verifyUrl);
}

QCoro::Task<> KioskAccount::signOut()
{
    // Comes first so that a sign-in still polling turns stale and cannot store a new key while the
    // backend is being told.
    cancelSignIn();
    if (signedIn()) {
        const QPointer<KioskAccount> self(this);
        try {
            auto leaving = orders_.signOut();
            co_await leaving;
        } catch (const std::exception &e) {
            qCDebug(lcAccount).noquote() << "sign out: " + errorText(e);
        }
        if (!self)
            co_return;
    }
    // Also reached after a failed call and when no key was configured, so a leftover account
    // record is cleared too.
    keyRejected();
}

QString KioskAccount::driveSetupAddress() const
{
    if (account_ && account_->driveSetupUrl)
        return *account_->driveSetupUrl;
    QString base = settings_.apiBase();
    // Cuts the four characters of "/api", so a base "x/api" gives "x/admin/settings".
    if (base.endsWith(u"/api"))
        base.chop(4);
    return base + QStringLiteral("/admin/settings");
}

void KioskAccount::openDriveSetup()
{
    openInBrowser(driveSetupAddress());
}

// "booth-3.local" becomes "booth-3". The comparison is case-sensitive, and a name with another
// ending is returned unchanged.
QString KioskAccount::kioskNameFor(const QString &hostName)
{
    QString name = hostName;
    if (name.endsWith(u".local"))
        name.chop(6);
    return name;
}

} // namespace lumivare
