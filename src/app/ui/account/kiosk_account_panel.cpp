/*
 * Creates the panel's three alternative views and the error label once, then only switches their
 * visibility, texts and styles. Changes of the account, the kiosk settings, the language and the
 * widget style all lead to refresh(), which reads the account afresh and shows one view. The
 * buttons work in the other direction: they start, reopen or cancel a sign-in on the account, and
 * the panel shows the outcome only when a later refresh() reads it.
 */
#include "ui/account/kiosk_account_panel.h"

#include "cloud/account/kiosk_account.h"
#include "cloud/cloud_log.h"
#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/account/account_views.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kSignInGlyph = 0xEA77; // login

// Takes the QPointer by value, so the coroutine frame holds its own copy for as long as it is
// suspended. Nobody awaits this task, so an exception leaving it would reach no one; standard
// exceptions therefore end here in the log.
QCoro::Task<> runSignIn(QPointer<KioskAccount> account)
{
    if (!account)
        co_return;
    try {
        auto signingIn = account->signIn();
        co_await signingIn;
    } catch (const std::exception &error) {
        // Debug output only: the text the staff see is account.error(), which refresh() puts into
        // the error label.
        qCDebug(lcAccount).noquote() << "sign in failed:" << error.what();
    }
}

} // namespace

KioskAccountPanel::KioskAccountPanel(AppController &controller, QWidget *parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("kiosk-account-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    signedOut_ = new QWidget(this);
    signedOut_->setObjectName(QStringLiteral("kiosk-signed-out"));
    auto *signedOutColumn = new QVBoxLayout(signedOut_);
    signedOutColumn->setContentsMargins(0, 0, 0, 0);
    signedOutColumn->setSpacing(12);
    invitation_ = new QLabel(signedOut_);
    invitation_->setObjectName(QStringLiteral("kiosk-signin-invitation"));
    invitation_->setWordWrap(true);
    signedOutColumn->addWidget(invitation_);
    signIn_ = new BusyButton(controller_.clock(), signedOut_);
    signIn_->setObjectName(QStringLiteral("kiosk-signin"));
    signIn_->setProperty("variant", QStringLiteral("filled"));
    signIn_->setGlyph(kSignInGlyph);
    signedOutColumn->addWidget(signIn_, 0, Qt::AlignLeft);
    column->addWidget(signedOut_);

    KioskAccount &account = controller_.account();
    // Becomes null when the account is destroyed, which turns the two callbacks below into no-ops
    // instead of calls through a dangling reference.
    QPointer<KioskAccount> guarded(&account);
    linking_ = new LinkingView(
        controller_.clock(),
        [guarded] {
            if (guarded)
                guarded->reopenSignInPage();
        },
        [guarded] {
            if (guarded)
                guarded->cancelSignIn();
        },
        this);
    column->addWidget(linking_);

    signedIn_ = new SignedInView(controller_, this);
    column->addWidget(signedIn_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("kiosk-account-error"));
    error_->setWordWrap(true);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(error_);

    // The connections and the first refresh() come after all the children are built, because
    // refresh() touches each of them. The direct call at the end fills in the current state
    // without waiting for a signal.
    connect(signIn_, &QPushButton::clicked, this, &KioskAccountPanel::signIn);
    connect(&account, &KioskAccount::changed, this, &KioskAccountPanel::refresh);
    connect(&controller_.kiosk(), &KioskSettings::changed, this, &KioskAccountPanel::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskAccountPanel::refresh);
    refresh();
}

void KioskAccountPanel::signIn()
{
    // The account says starting() at once, which disables the button before a second press.
    if (controller_.account().starting())
        return;
    // The returned task is dropped here: a QCoro task starts running at once and carries on
    // without its handle.
    runSignIn(&controller_.account());
}

void KioskAccountPanel::refresh()
{
    // A call arriving while another is running, for instance through changeEvent(), returns at
    // once instead of recursing. The flag is cleared only on the last line, so an early return
    // added in between would block every later refresh.
    if (refreshing_)
        return;
    refreshing_ = true;
    const KioskAccount &account = controller_.account();
    const auto &link = account.link();
    // A pending link wins over a signed-in account: with both present this is false, so the
    // linking view shows and the other two hide. That keeps exactly one of the three views
    // switched on.
    const bool signedIn = !link && account.signedIn();

    linking_->setVisible(link.has_value());
    if (link)
        linking_->refresh(link->userCode);
    signedIn_->setVisible(signedIn);
    if (signedIn)
        signedIn_->refresh();
    signedOut_->setVisible(!link && !signedIn);
    invitation_->setText(l10n::tr(QStringLiteral(
        "Sign this kiosk in with a studio manager’s account. It then takes the PINs of online bookings and uploads every shot to the studio’s Google Drive.")));
    signIn_->setText(account.starting() ? l10n::tr(QStringLiteral("Connecting to the studio server…"))
                                        : l10n::tr(QStringLiteral("Sign in with a manager account")));
    signIn_->setBusy(account.starting());

    const QString failure = account.error().value_or(QString());
    // Leaves an unchanged message untouched, so that unrelated notifications do not reset a label
    // whose text can be selected with the mouse.
    if (error_->text() != failure)
        error_->setText(failure);
    error_->setVisible(!failure.isEmpty());

    // Without a theme the labels keep their present styles; a later StyleChange comes back here
    // and tries again. The danger colour goes into a copy, so the invitation's bodySmall style
    // stays as it is.
    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        applyTextStyle(*invitation_, theme->text.bodySmall);
        TextStyle errorStyle = theme->text.bodySmall;
        errorStyle.color = theme->colors.danger;
        applyTextStyle(*error_, errorStyle);
    }
    refreshing_ = false;
}

void KioskAccountPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        refresh();
}

} // namespace lumivare::ui
