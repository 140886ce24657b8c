/*
 * Provides the parts of the account panel: the view that shows a sign-in code, the round avatar,
 * and the view of a signed-in account with its drive status. Constructors only build and connect
 * widgets; refresh() fills in texts, colours and visibility from the current state, so it must run
 * once before a view is shown and again after each change of account, language or theme. Clicks
 * start work on the account and do not update the view themselves. Browser faults become toasts,
 * while failures of background account calls go to the log.
 */
#include "ui/account/account_views.h"

#include "cloud/account/kiosk_account.h"
#include "cloud/browser.h"
#include "cloud/cloud_log.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/selectable_text.h"
#include "ui/widgets/toast.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kOpenInNewGlyph = 0xE89E;
constexpr char32_t kCloudDoneGlyph = 0xE2BF;
constexpr char32_t kCloudOffGlyph = 0xE2C1;
constexpr char32_t kRefreshGlyph = 0xE5D5;
constexpr int kButtonIcon = 18;
constexpr int kDriveIcon = 22;

// An empty key or variant is left unset rather than stored as an empty text; the sign-out button
// has no variant, so style rules that select on that property pass it by.
QPushButton *button(const QString &key, const QString &variant, QWidget *parent)
{
    auto *made = new QPushButton(parent);
    if (!key.isEmpty())
        made->setObjectName(key);
    if (!variant.isEmpty())
        made->setProperty("variant", variant);
    made->setCursor(Qt::PointingHandCursor);
    made->setIconSize(QSize(kButtonIcon, kButtonIcon));
    return made;
}

// Long translations wrap instead of widening the panel. The text cannot be selected, unlike the
// sign-in code, which has a widget of its own for that.
QLabel *label(const QString &key, QWidget *parent)
{
    auto *made = new QLabel(parent);
    if (!key.isEmpty())
        made->setObjectName(key);
    made->setWordWrap(true);
    made->setTextInteractionFlags(Qt::NoTextInteraction);
    return made;
}

// Leaves the label untouched when the text already stands, since refresh() may run many times
// without a change.
void setTextOnce(QLabel &target, const QString &text)
{
    if (target.text() != text)
        target.setText(text);
}

// The account's operations run on by themselves and report through the account; anything else
// that escapes them is a fault to log, never to show as success.
QCoro::Task<> runSignOut(QPointer<KioskAccount> account)
{
    // Callers pass a plain address that turns into a QPointer held by the coroutine. It is read
    // only here at the start, before the first wait.
    if (!account)
        co_return;
    try {
        auto signingOut = account->signOut();
        co_await signingOut;
    } catch (const std::exception &error) {
        qCDebug(lcAccount).noquote() << "sign out failed:" << error.what();
    }
}

} // namespace

// Click handlers and the account dialog drop the returned task, so nobody would see an exception
// stored in it; standard exceptions are therefore caught and logged here. The coroutine keeps
// nothing of the calling widget and can run on after that widget is gone.
QCoro::Task<> refreshAccountInBackground(QPointer<KioskAccount> account)
{
    if (!account)
        co_return;
    try {
        auto refreshing = account->refresh();
        co_await refreshing;
    } catch (const std::exception &error) {
        qCDebug(lcAccount).noquote() << "refresh failed:" << error.what();
    }
}

// Calls `open` at once, on the caller's thread. Only BrowserError turns into a toast; another
// exception passes through to the caller.
void openOrToast(QWidget *place, Clock &clock, const std::function<void()> &open)
{
    try {
        open();
    } catch (const BrowserError &error) {
        showToast(place, error.message(), clock);
    }
}

// Leaves labels and buttons without texts and the code empty until refresh() is called. The view
// keeps a reference to the clock in its reopen handler, so the clock must outlive it.
LinkingView::LinkingView(Clock &clock, std::function<void()> reopen, std::function<void()> cancel, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("kiosk-signin-linking"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);

    lead_ = label({}, this);
    lead_->setAlignment(Qt::AlignCenter);
    column->addWidget(lead_);

    code_ = new SelectableText(this);
    code_->setObjectName(QStringLiteral("kiosk-signin-code"));
    code_->setTextAlignment(Qt::AlignHCenter);
    column->addWidget(code_);

    hint_ = label({}, this);
    hint_->setAlignment(Qt::AlignCenter);
    column->addWidget(hint_);

    spinner_ = new BusySpinner(clock, 24, this);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    reopen_ = button(QStringLiteral("kiosk-signin-reopen"), QStringLiteral("text"), this);
    row->addWidget(reopen_);
    cancel_ = button(QStringLiteral("kiosk-signin-cancel"), QStringLiteral("text"), this);
    row->addWidget(cancel_);
    row->addStretch();
    column->addLayout(row);

    // The callbacks are moved into the connections, because the constructor's parameters are gone
    // by the time a button is clicked.
    connect(reopen_, &QPushButton::clicked, this,
            [this, &clock, open = std::move(reopen)] { openOrToast(this, clock, open); });
    connect(cancel_, &QPushButton::clicked, this, [stop = std::move(cancel)] { stop(); });
}

// Texts come before the theme lookup, so the code and its instructions appear even without a
// theme. Calling it again with the same code is fine.
void LinkingView::refresh(const QString &userCode)
{
    setTextOnce(*lead_, l10n::tr(QStringLiteral("Approve this code on the page that opened in your browser:")));
    code_->setText(userCode);
    setTextOnce(
        *hint_,
        l10n::tr(QStringLiteral(
            "Sign in there with a manager account of the studio. This kiosk signs in by itself once approved.")));
    reopen_->setText(l10n::tr(QStringLiteral("Open the page again")));
    cancel_->setText(l10n::tr(QStringLiteral("Cancel")));

    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    // The object name in the selector keeps the panel look on this frame: QLabel is a QFrame too,
    // and a bare QFrame rule would also give the labels a background and rounded corners.
    const QString look = QStringLiteral("QFrame#kiosk-signin-linking { background: %1; border-radius: 8px; }")
                             .arg(theme->colors.panel.name());
    // Setting a sheet makes Qt polish the whole subtree again, so it is done only when the panel
    // colour changed, and ahead of the fonts set below.
    if (styleSheet() != look)
        setStyleSheet(look);
    applyTextStyle(*lead_, theme->text.bodyMedium);
    applyTextStyle(*hint_, theme->text.bodySmall);
    // A copy of the theme's font, so the changes stay local. AbsoluteSpacing counts in pixels: a
    // code of 8 characters grows by about 48.
    QFont big = theme->text.headlineMedium.font();
    big.setWeight(QFont::ExtraBold);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    code_->setFont(big);
    code_->setTextColor(theme->colors.text);
    spinner_->setColor(theme->colors.textMuted);
    reopen_->setIcon(Glyph::icon(kOpenInNewGlyph, kButtonIcon, theme->colors.text, theme->colors.textMuted));
}

AccountAvatar::AccountAvatar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-account-avatar"));
    setFixedSize(kSize, kSize);
}

// Takes the first grapheme of the trimmed name, not the first QChar, so a letter with a combining
// accent or a character outside the 16-bit range is not cut in half. " anna" gives "A"; a blank
// name gives an empty text, and the circle is painted without a letter. Upper case can be longer
// than its source: "ß" becomes "SS".
QString AccountAvatar::letterOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary() answers -1 when it finds no further boundary; the whole text is used then.
    return trimmed.left(end > 0 ? end : trimmed.size()).toUpper();
}

void AccountAvatar::setName(const QString &name)
{
    // Compares letters, not names: going from "Anna" to "Alex" needs no repaint.
    const QString letter = letterOf(name);
    if (letter == letter_)
        return;
    letter_ = letter;
    update();
}

void AccountAvatar::paintEvent(QPaintEvent *)
{
    // Looked up on each paint, so new theme colours appear with the next repaint. Without a theme
    // the circle is dark gray with a white letter.
    const StudioThemeData *theme = StudioTheme::find(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme ? theme->colors.accent : QColor(Qt::darkGray));
    painter.drawEllipse(QRectF(rect()));
    QFont font = theme ? theme->text.titleMedium.font() : painter.font();
    // A pixel size tied to the circle overrides the theme's own, so the letter keeps its
    // proportion if kSize changes.
    font.setPixelSize(kSize / 2);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(theme ? theme->colors.onAccent : QColor(Qt::white));
    painter.drawText(rect(), Qt::AlignCenter, letter_);
}

// Builds the name row and the drive box below it, both without texts until refresh(). The handlers
// fetch the account from the controller at the time of the click, so the controller must outlive
// the view.
SignedInView::SignedInView(AppController &controller, QWidget *parent) : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("kiosk-account-signed-in"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *who = new QHBoxLayout;
    who->setSpacing(12);
    avatar_ = new AccountAvatar(this);
    who->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    name_ = label(QStringLiteral("kiosk-account-name"), this);
    names->addWidget(name_);
    details_ = label(QStringLiteral("kiosk-account-details"), this);
    names->addWidget(details_);
    who->addLayout(names, 1);
    signOut_ = button(QStringLiteral("kiosk-signout"), {}, this);
    who->addWidget(signOut_, 0, Qt::AlignVCenter);
    column->addLayout(who);

    drive_ = new QFrame(this);
    drive_->setObjectName(QStringLiteral("kiosk-drive-status"));
    auto *row = new QHBoxLayout(drive_);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(10);
    driveIcon_ = new QLabel(drive_);
    driveIcon_->setObjectName(QStringLiteral("kiosk-drive-icon"));
    driveIcon_->setFixedSize(kDriveIcon, kDriveIcon);
    row->addWidget(driveIcon_, 0, Qt::AlignVCenter);
    driveText_ = label(QStringLiteral("kiosk-drive-text"), drive_);
    row->addWidget(driveText_, 1);
    driveSetup_ = button(QStringLiteral("kiosk-drive-setup"), QStringLiteral("filled"), drive_);
    row->addWidget(driveSetup_, 0, Qt::AlignVCenter);
    refresh_ = new BusyButton(controller_.clock(), drive_);
    refresh_->setObjectName(QStringLiteral("kiosk-account-refresh"));
    refresh_->setProperty("variant", QStringLiteral("text"));
    refresh_->setGlyph(kRefreshGlyph);
    refresh_->setFixedWidth(40);
    row->addWidget(refresh_, 0, Qt::AlignVCenter);
    column->addWidget(drive_);

    // The task is dropped and holds only the account, so signing out can finish even if this view
    // is removed meanwhile.
    connect(signOut_, &QPushButton::clicked, this, [this] { runSignOut(&controller_.account()); });
    connect(driveSetup_, &QPushButton::clicked, this,
            [this] { openOrToast(this, controller_.clock(), [this] { controller_.account().openDriveSetup(); }); });
    connect(refresh_, &QPushButton::clicked, this, [this] { refreshAccountInBackground(&controller_.account()); });
}

// Falls back from the name to the email and then to a fixed text, treating an empty value like an
// absent one. The fixed text also appears when there is no record at all.
QString SignedInView::shownName(const KioskAccount &account)
{
    if (const auto &record = account.account()) {
        if (record->name && !record->name->isEmpty())
            return *record->name;
        if (record->email && !record->email->isEmpty())
            return *record->email;
    }
    return l10n::tr(QStringLiteral("Key entered by hand"));
}

// Joins what is known and skips empty parts, so no stray separator appears. With the name "Anna",
// kiosk "Front" and studio "North" the line is the email, Kiosk “Front” and North; without a name
// the email already stands as the title and is left out here.
QString SignedInView::detailsLine(const KioskAccount &account)
{
    const auto &record = account.account();
    if (!record)
        return {};
    QStringList parts;
    if (record->email && !record->email->isEmpty() && *record->email != shownName(account))
        parts << *record->email;
    if (!record->kioskName.isEmpty())
        parts << l10n::tr(QStringLiteral("Kiosk “{name}”"), {{"name", record->kioskName}});
    if (!record->studioName.isEmpty())
        parts << record->studioName;
    return parts.join(QStringLiteral(" · "));
}

void SignedInView::refresh()
{
    const KioskAccount &account = controller_.account();
    const auto &record = account.account();
    const QString name = shownName(account);
    avatar_->setName(name);
    setTextOnce(*name_, name);
    const QString details = detailsLine(account);
    setTextOnce(*details_, details);
    // A hidden label takes no room in the layout, so the name stays centred beside the avatar when
    // there are no details.
    details_->setVisible(!details.isEmpty());
    signOut_->setText(l10n::tr(QStringLiteral("Sign out")));

    // False for a missing record as well. So while the record is absent the box has the danger
    // look and the checking text but no setup button; with a ready drive it has the quiet look and
    // no button; otherwise it has the danger look and the button.
    const bool ready = record && record->driveReady;
    QString text;
    if (!record)
        text = l10n::tr(QStringLiteral("Checking the studio’s Google Drive…"));
    else if (record->driveReady)
        text =
            l10n::tr(QStringLiteral("Google Drive: {email}. Every shot uploads to the order’s folder as it is taken."),
                     {{"email", record->driveEmail.value_or(QString())}});
    else if (record->driveConnected)
        text =
            l10n::tr(QStringLiteral("The studio’s Google Drive stopped working. A manager needs to connect it again."));
    else
        text = l10n::tr(QStringLiteral(
            "The studio’s Google Drive is not connected. Online sessions cannot start until a manager connects it."));
    setTextOnce(*driveText_, text);
    driveSetup_->setText(l10n::tr(QStringLiteral("Connect Google Drive")));
    driveSetup_->setVisible(record && !record->driveReady);
    refresh_->setToolTip(l10n::tr(QStringLiteral("Check again")));
    // Follows the account's own state, so a refresh started elsewhere, such as on opening the
    // dialog, shows on this button too.
    refresh_->setBusy(account.refreshing());
    restyleDrive(ready);
}

// Applies everything that depends on the theme, including the name and details labels outside the
// drive box. Without a theme it changes nothing, and the status text set by refresh() still
// stands.
void SignedInView::restyleDrive(bool ready)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    const QColor frame = ready ? theme->colors.line : theme->colors.danger;
    const QString look =
        QStringLiteral("QFrame#kiosk-drive-status { border: 1px solid %1; border-radius: 8px; }").arg(frame.name());
    // A new sheet polishes the labels inside again, so their text styles come after it.
    if (look != driveLook_) {
        // The last sheet is remembered to avoid polishing the box again on each refresh; it
        // changes when `ready` switches to a differently coloured frame or the theme brings new
        // colours.
        driveLook_ = look;
        drive_->setStyleSheet(look);
    }
    applyTextStyle(*name_, theme->text.titleSmall);
    applyTextStyle(*details_, theme->text.bodySmall);
    applyTextStyle(*driveText_, theme->text.bodySmall);
    const QColor iconColour = ready ? theme->colors.textMuted : theme->colors.danger;
    // A pixmap has one fixed resolution, so the label's pixel ratio is passed in; after a move to
    // a screen with another ratio the icon is redrawn at the next refresh.
    driveIcon_->setPixmap(Glyph::pixmap(ready ? kCloudDoneGlyph : kCloudOffGlyph, kDriveIcon, iconColour,
                                        driveIcon_->devicePixelRatioF()));
    driveIcon_->setProperty("ready", ready);
}

} // namespace lumivare::ui
