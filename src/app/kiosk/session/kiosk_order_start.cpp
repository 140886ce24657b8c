// From the PIN on the welcome screen to an open booth session: the lookup, the order screen, the
// redeem, the session folder (new, or the unfinished one of the same order) routed to the order's
// Drive folders, and on to the style step or to shooting.

#include "kiosk/session/kiosk_controller.h"

#include "booth/core/booth.h"
#include "booth/core/booth_paths.h"
#include "cloud/account/kiosk_account.h"
#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "controller/booth_session_start.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/settings/kiosk_log.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"
#include "library/library.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace lumivare {

namespace {

// An order without a customer name gives the bare code, because trimmed() drops the trailing
// space.
QString sessionLabel(const OnlineOrder &order)
{
    return (order.code + u' ' + order.customerName).trimmed();
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

// When the current look has no order screen, enterPin redeems the PIN straight after the lookup
// instead of waiting for startOnlineSession.
bool KioskController::skipsOrder() const
{
    return !KioskTheme::current(settings().themeId(), app_.account().account()).hasOrderScreen();
}

// Looks the PIN up, then either redeems it at once or moves to the order step. None also comes
// back when the call is ignored, because another lookup or redeem is in flight or the kiosk is not
// at welcome.
QCoro::Task<std::optional<QString>> KioskController::enterPin(QString pin)
{
    if (busy_ || step() != KioskStep::welcome)
        co_return std::nullopt;
    // The controller can be destroyed during a wait, so self is checked after each one before a
    // member is touched.
    QPointer<KioskController> self(this);
    // Held until the whole start is through, with skipsOrder() including the opened folder and the
    // first live view attempt. It keeps out a second PIN, a second start and cancelPreview.
    busy_ = true;
    notify();

    std::optional<QString> message;
    try {
        auto looking = app_.online().lookup(pin);
        OnlineOrderPreview preview = co_await looking;
        if (!self)
            co_return std::nullopt;
        touch();
        if (skipsOrder()) {
            auto starting = redeemAndStart(pin);
            message = co_await starting;
            if (!self)
                co_return message;
        } else {
            // Nothing is redeemed yet; the state keeps the PIN so that startOnlineSession can
            // redeem it later.
            KioskOrderState order;
            order.preview = std::move(preview);
            order.pin = pin;
            go(std::move(order));
        }
    } catch (const OnlineOrderException &error) {
        if (!self)
            co_return std::nullopt;
        touch();
        if (error.status() == 401)
            app_.account().keyRejected();
        message = error.message();
    } catch (const std::exception &error) {
        if (!self)
            co_return std::nullopt;
        qCDebug(lcKiosk).noquote() << "lookup: " + errorText(error);
        touch();
        message = OnlineOrders::networkMessage();
    }
    busy_ = false;
    notify();
    co_return message;
}

QCoro::Task<> KioskController::startOnlineSession()
{
    const std::optional<QString> pin = pendingPin();
    if (busy_ || !pin)
        co_return;
    QPointer<KioskController> self(this);
    busy_ = true;
    // Used without a null check: a pending PIN has to mean that the order step is current.
    stepState<KioskOrderState>()->startError.reset();
    touch();
    notify();
    std::optional<QString> result;
    try {
        auto starting = redeemAndStart(*pin);
        result = co_await starting;
    } catch (...) {
        if (self) {
            busy_ = false;
            notify();
        }
        throw;
    }
    if (!self)
        co_return;
    // After a successful start another step is current and there is nothing to write to; after a
    // failure the order step is still there and shows the message.
    if (auto *order = stepState<KioskOrderState>())
        order->startError = result;
    busy_ = false;
    notify();
}

// Ignored while a redeem is in flight, so the order step cannot be reset beneath it.
void KioskController::cancelPreview()
{
    if (step() == KioskStep::order && !busy_)
        reset();
}

// Returns a message when the redeem or the opening of the folder failed. None means the session
// started, or that it or the controller ended meanwhile.
QCoro::Task<std::optional<QString>> KioskController::redeemAndStart(QString pin)
{
    QPointer<KioskController> self(this);
    AppController &app = app_;
    RedeemResult redeemed;
    try {
        auto redeeming = app.online().redeem(pin);
        redeemed = co_await redeeming;
    } catch (const OnlineOrderException &error) {
        // Neither handler touches a member, so both may return before self is checked.
        co_return error.message();
    } catch (const std::exception &error) {
        qCDebug(lcKiosk).noquote() << "redeem: " + errorText(error);
        co_return OnlineOrders::networkMessage();
    }
    if (!self)
        co_return std::nullopt;

    // The order step's booking and PIN stay behind the session (hidden while it runs), so that a
    // customer whose session folder could not be opened can simply try again.
    const quint64 serial = ++sessionSerial_;
    // The serial tells this session from a later one across waits: if session 5 is ended and 6
    // starts while the folder of 5 opens, runs(5) is false and the old start stops.
    session_.emplace();
    session_->serial = serial;
    session_->booking = redeemed;
    // Set before openOnlineSession, which routes the folder and may already queue resumed shots.
    app.drive().setAccount(QStringLiteral("kiosk"), app.online().driveAccount());

    try {
        auto opening = openOnlineSession(serial);
        co_await opening;
    } catch (const BoothSessionFolderError &error) {
        if (!self)
            co_return std::nullopt;
        // Drops only its own session, never one that began during the wait.
        if (runs(serial))
            session_.reset();
        notify();
        co_return error.message();
    }
    // A session that the staff ended while its folder opened goes no further.
    if (!self || !runs(serial))
        co_return std::nullopt;

    session_->endsAt = redeemed.order.endsAt;
    // A booking whose time is already up goes straight to the QR step, and shots taken over from a
    // resumed folder still get their finish.
    if (timeLeft().count() > 0) {
        if (customerStyle()) {
            auto entering = enterStyle();
            co_await entering;
        } else {
            prepareStyle();
            auto shooting = startShooting();
            co_await shooting;
        }
    } else {
        toFinish();
    }
    co_return std::nullopt;
}

// After the wait only locals are used, so no guard is needed here; openOnlineSession checks the
// controller and the serial itself.
QCoro::Task<std::pair<QString, bool>> KioskController::startBoothSession(OnlineOrder order)
{
    auto opening = openOwnedBoothSession(app_, sessionLabel(order), order.id,
                                         [](const QString &line) { qCDebug(lcKiosk).noquote() << line; });
    OpenedBoothSession opened = co_await opening;
    co_return std::pair(opened.folder, opened.resumed);
}

QCoro::Task<> KioskController::openOnlineSession(quint64 serial)
{
    QPointer<KioskController> self(this);
    AppController &app = app_;
    // Copied because session_ may be reset or replaced while the folder opens.
    const OnlineOrder order = session_->booking.order;
    auto opening = startBoothSession(order);
    const auto [folder, resumed] = co_await opening;
    if (!self || !runs(serial))
        co_return;

    session_->folder = folder;
    app.drive().setRoute(folder, OnlineOrders::driveTarget(order));
    const QList<PhotoPtr> &photos = app.library().photos();
    // Everything already in the library counts as known, whatever its folder, so onLibrary later
    // adds only photos that arrive from now on.
    for (const PhotoPtr &photo : photos)
        session_->knownPaths.insert(photo->path);
    if (!resumed)
        co_return;
    // The library keeps the newest first, so it is walked backwards: C, B, A becomes A, B, C, and
    // onLibrary appends the next shot after C.
    for (auto it = photos.crbegin(); it != photos.crend(); ++it) {
        const PhotoPtr &photo = *it;
        if (!samePath(folderOf(photo->path), folder))
            continue;
        session_->shots.append(photo);
        // Done here as onLibrary does it for fresh shots, because these paths are already known
        // and would be passed over there.
        app.drive().enqueue(photo->path);
        app.uploads().track(order.id, photo->path);
    }
}

} // namespace lumivare
