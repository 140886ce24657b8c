/*
 * Shows the booth's current session and lets staff finish it or start the next one. The
 * constructor builds the widgets and refresh() then copies the booth's state into them, so the
 * section holds no session of its own, just caches of what was last drawn. Button presses go the
 * other way: startSession() and finishSession() launch coroutines on the booth and report the
 * outcome as toasts. These can outlive the widget, so they hold it through a QPointer and test
 * that after waiting. The recent list is rebuilt when its signature changes.
 */
#include "booth/panel/session_section.h"

#include "base/errors.h"
#include "booth/core/booth.h"
#include "booth/panel/panel_controls.h"
#include "booth/panel/panel_text.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "kiosk/session/kiosk_clock.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/drive_link_card.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/selectable_text.h"
#include "ui/widgets/toast.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kRunningGlyph = 0xE412;  // photo_camera
constexpr char32_t kFinishedGlyph = 0xE86C; // check_circle
constexpr char32_t kFinishGlyph = 0xEF6B;   // qr_code
constexpr char32_t kStartGlyph = 0xE7FE;    // person_add
// Upper limit on recent rows; the current session is left out before counting and does not use up
// a place.
constexpr int kRecentCount = 5;
const QString kCaption = QStringLiteral("Scan to get your photos");

// The count goes in through the {n} placeholder, so a translation can put the number where its
// language needs it; 12 shots read "12 photos" in the untranslated text.
QString photosText(int shots)
{
    return l10n::tr(QStringLiteral("{n} photos"), {{QStringLiteral("n"), shots}});
}

// A recent session: a tap opens its folder; a linked one also has a button for its QR code.
class RecentRow : public QPushButton {
public:
    // An empty showQr means the session has no link, and the row then gets no QR button. The
    // session is read here and not kept, so a later change to it shows up when refreshRecent()
    // builds a new row.
    RecentRow(const BoothSessionPtr &session, std::function<void()> showQr, QWidget *parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("booth-recent"));
        setProperty("variant", QStringLiteral("text"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 4, 4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *name = new ElidedLabel(this);
        name->setObjectName(QStringLiteral("booth-recent-name"));
        name->setText(session->name);
        // The labels lie on top of the button and would otherwise take the mouse themselves;
        // letting events through keeps the row's hover and click working over its text.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        setPanelText(*name, PanelText::body);
        auto *count = new QLabel(photosText(session->shots), this);
        count->setObjectName(QStringLiteral("booth-recent-photos"));
        count->setAttribute(Qt::WA_TransparentForMouseEvents);
        setPanelText(*count, PanelText::muted);
        texts->addWidget(name);
        texts->addWidget(count);
        row->addLayout(texts, 1);
        if (showQr) {
            // Unlike the labels, this child handles its own mouse events, so pressing it shows the
            // code without also opening the folder.
            auto *qr = new QToolButton(this);
            qr->setObjectName(QStringLiteral("booth-recent-qr"));
            qr->setAutoRaise(true);
            qr->setCursor(Qt::PointingHandCursor);
            qr->setToolTip(l10n::tr(QStringLiteral("Show QR")));
            qr->setIconSize(QSize(20, 20));
            // The theme is looked up from the parent, and without one the button goes without an
            // icon but keeps its tooltip and its click.
            if (const StudioThemeData *theme = StudioTheme::find(parent))
                qr->setIcon(Glyph::icon(kFinishGlyph, 20, theme->colors.text));
            connect(qr, &QToolButton::clicked, this, std::move(showQr));
            row->addWidget(qr);
        }
    }
    // QPushButton works out its size from its own text and icon, and this row sets neither. Both
    // hints therefore come from the layout that holds the labels and the QR button.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

} // namespace

// Builds the controls once, in their order from top to bottom, mostly without text. The closing
// refresh() fills them in and touches nearly every member, so it has to stay after the last widget
// is made.
SessionSection::SessionSection(AppController &app, QWidget *parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("booth-session"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    card_ = new QFrame(this);
    // The style sheet made in refresh() selects the card by this object name, which keeps the
    // border off the labels inside it; rename both together.
    card_->setObjectName(QStringLiteral("booth-session-card"));
    auto *cardRow = new QHBoxLayout(card_);
    cardRow->setContentsMargins(12, 10, 12, 10);
    cardRow->setSpacing(10);
    cardIcon_ = new QLabel(card_);
    cardIcon_->setFixedSize(24, 24);
    cardRow->addWidget(cardIcon_, 0, Qt::AlignVCenter);
    auto *cardTexts = new QVBoxLayout;
    cardTexts->setSpacing(2);
    cardName_ = new ElidedLabel(card_);
    cardName_->setObjectName(QStringLiteral("booth-session-name"));
    setPanelText(*cardName_, PanelText::strong);
    cardLine_ = new QLabel(card_);
    cardLine_->setObjectName(QStringLiteral("booth-session-line"));
    setPanelText(*cardLine_, PanelText::muted);
    cardTexts->addWidget(cardName_);
    cardTexts->addWidget(cardLine_);
    cardRow->addLayout(cardTexts, 1);
    column->addWidget(card_);

    finish_ = new BusyButton(app_.clock(), this);
    finish_->setObjectName(QStringLiteral("booth-finish"));
    finish_->setProperty("variant", QStringLiteral("filled"));
    finish_->setMinimumHeight(40);
    finish_->setGlyph(kFinishGlyph);
    connect(finish_, &QPushButton::clicked, this, &SessionSection::finishSession);
    column->addWidget(finish_);

    startRow_ = new QWidget(this);
    auto *startColumn = new QVBoxLayout(startRow_);
    startColumn->setContentsMargins(0, 0, 0, 0);
    startColumn->setSpacing(8);
    customer_ = new QLineEdit(startRow_);
    customer_->setObjectName(QStringLiteral("booth-customer"));
    customer_->setClearButtonEnabled(true);
    // Enter in the name field takes the same path as the button. It does not pass through the
    // button's busy state, which is why startSession() checks the booth itself.
    connect(customer_, &QLineEdit::returnPressed, this, &SessionSection::startSession);
    start_ = new BusyButton(app_.clock(), startRow_);
    start_->setObjectName(QStringLiteral("booth-start"));
    start_->setProperty("variant", QStringLiteral("filled"));
    start_->setMinimumHeight(40);
    start_->setGlyph(kStartGlyph);
    connect(start_, &QPushButton::clicked, this, &SessionSection::startSession);
    startColumn->addWidget(customer_);
    startColumn->addWidget(start_);
    column->addWidget(startRow_);

    // Keeps a fixed place in the column for the Drive card, which refresh() creates and deletes as
    // links come and go. Without the holder a new card would be added below the recent list.
    linkHolder_ = new QWidget(this);
    auto *linkColumn = new QVBoxLayout(linkHolder_);
    linkColumn->setContentsMargins(0, 4, 0, 4);
    column->addWidget(linkHolder_);

    signInHint_ = panelLabel(QStringLiteral("booth-sign-in-hint"), int(PanelText::muted), this);
    column->addWidget(signInHint_);
    problem_ = panelLabel(QStringLiteral("booth-problem"), int(PanelText::error), this);
    column->addWidget(problem_);

    recentTitle_ = panelLabel(QStringLiteral("booth-recent-title"), int(PanelText::caption), this);
    column->addWidget(recentTitle_);
    recentList_ = new QWidget(this);
    recentRows_ = new QVBoxLayout(recentList_);
    recentRows_->setContentsMargins(0, 0, 0, 0);
    recentRows_->setSpacing(2);
    column->addWidget(recentList_);
    refresh();
}

// Can be called as often as needed: the widgets are reused, and the costlier parts (the card's
// style sheet, the recent rows) are skipped while their cached value still matches. Texts are
// translated again on each call, so a change of language shows at the next one.
void SessionSection::refresh()
{
    Booth &booth = app_.booth();
    const BoothSessionPtr current = booth.current();
    const StudioThemeData *theme = StudioTheme::find(this);

    card_->setVisible(current != nullptr);
    if (current) {
        const bool finished = current->finished.has_value();
        cardName_->setText(current->name);
        // Joins the parts with middle dots: the photo count, the elapsed time, then "finished"
        // once the session has an end. The count and time come from the booth rather than from the
        // session object.
        QString line = photosText(booth.shots()) + QStringLiteral(" · ") + kioskClock(booth.elapsed());
        if (finished)
            line += QStringLiteral(" · ") + l10n::tr(QStringLiteral("finished"));
        // The elapsed time makes this line change often; an unchanged one is left alone.
        if (cardLine_->text() != line)
            cardLine_->setText(line);
        if (theme) {
            // One colour serves both the border and the icon, ok for a finished session and accent
            // for a running one, so the two cannot disagree.
            const QColor border = finished ? theme->colors.ok : theme->colors.accent;
            const QString look = QStringLiteral("QFrame#booth-session-card { border: 1px solid %1; border-radius: 8px; "
                                                "background: %2; }")
                                     .arg(border.name(), theme->colors.panel.name());
            // Setting a style sheet makes Qt restyle the card and its children, so it is done when
            // the built text differs. Both colours are part of that text, so a finished session
            // and a changed theme each bring a new look.
            if (look != cardLook_) {
                cardLook_ = look;
                card_->setStyleSheet(look);
            }
            // The device pixel ratio is passed so that the glyph can be drawn sharply on a
            // high-density screen.
            cardIcon_->setPixmap(
                Glyph::pixmap(finished ? kFinishedGlyph : kRunningGlyph, 24, border, cardIcon_->devicePixelRatioF()));
        }
    }

    // Either the finish button or the start row is visible, never both. The card above follows
    // current() instead, so a finished session can stay on show next to the controls for the next
    // customer.
    const bool active = booth.active();
    finish_->setVisible(active);
    // Qt reads a single & in a button's text as a shortcut marker, so this label goes through
    // buttonText(); "New customer" has none and is set directly.
    finish_->setText(buttonText(l10n::tr(QStringLiteral("Finish & show QR"))));
    finish_->setBusy(booth.busy());
    startRow_->setVisible(!active);
    customer_->setPlaceholderText(l10n::tr(QStringLiteral("Customer name (optional)")));
    start_->setText(l10n::tr(QStringLiteral("New customer")));
    start_->setBusy(booth.busy());

    // The link is dereferenced below under this condition alone. A session that finished without a
    // link, or one still running, gets no Drive card.
    const bool linked = current && current->finished && current->shareLink;
    if (linked) {
        if (!linkCard_) {
            linkCard_ = new DriveLinkCard(*current->shareLink, current->name, kCaption, app_.clock(), linkHolder_);
            linkHolder_->layout()->addWidget(linkCard_);
        } else {
            // The existing card is given the new link and name instead of being replaced, so
            // repeated refreshes do not recreate it.
            linkCard_->setLink(*current->shareLink, current->name);
        }
    } else if (linkCard_) {
        // Deleting the widget also takes it out of the holder's layout. The pointer has to be
        // cleared because the next refresh tests it to choose between creating and updating.
        delete linkCard_;
        linkCard_ = nullptr;
    }
    linkHolder_->setVisible(linked);

    // An account email is taken as the sign of being signed in to Drive.
    showOptional(*signInHint_, app_.drive().accountEmail()
                                   ? QString()
                                   : l10n::tr(QStringLiteral("Sign in to Google Drive (top bar) so each customer "
                                                             "gets a QR code to their photos.")));
    showOptional(*problem_, booth.problem().value_or(QString()));
    refreshRecent();
}

// Collects the sessions to show along with a signature of what their rows display, and rebuilds
// the rows when that signature differs from the last one.
void SessionSection::refreshRecent()
{
    const BoothSessionPtr current = app_.booth().current();
    QList<BoothSessionPtr> shown;
    // The signature begins with a translated text so that a change of language alters it; the rows
    // set their tooltip and photo count just once, when they are built.
    QStringList signature{l10n::tr(QStringLiteral("Show QR"))};
    for (const BoothSessionPtr &session : app_.booth().recent()) {
        if (shown.size() == kRecentCount)
            break;
        // Sessions are matched by folder. With seven recent sessions and the current one first,
        // the rows show the second to the sixth.
        if (current && session->folder == current->folder)
            continue;
        shown.append(session);
        // A session called Anna with 12 shots and no link gives "Anna|folder|12|". Another photo
        // or a link that arrives later changes the entry and so rebuilds the rows. Anything new
        // that a row displays must be added here, or it would go stale.
        signature << session->name + QLatin1Char('|') + session->folder + QLatin1Char('|') +
                         QString::number(session->shots) + QLatin1Char('|') + session->shareLink.value_or(QString());
    }
    recentTitle_->setText(l10n::tr(QStringLiteral("RECENT")));
    recentTitle_->setVisible(!shown.isEmpty());
    recentList_->setVisible(!shown.isEmpty());
    // The title and the visibility are set before this return, so they stay right even when the
    // rows are kept.
    if (signature == recentShown_)
        return;
    recentShown_ = signature;
    // takeAt() hands over the layout item but deletes neither it nor its widget, so both are
    // deleted here. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = recentRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const BoothSessionPtr &session : shown) {
        std::function<void()> showQr;
        // The link and name are copied into the callback, so it keeps working on the values this
        // row was built with.
        if (session->shareLink)
            showQr = [this, link = *session->shareLink, name = session->name] { this->showQr(link, name); };
        auto *row = new RecentRow(session, std::move(showQr), recentList_);
        recentRows_->addWidget(row);
        // The coroutine gets its values as parameters, not captures: parameters are copied into
        // its frame, while the captures of a temporary lambda would be gone after the first wait.
        // The task is not awaited, so errors must be caught inside.
        connect(row, &QPushButton::clicked, this, [this, folder = session->folder] {
            // Only the folder opens; the session is not made current again.
            [](AppController &app, QString opened, QPointer<SessionSection> self) -> QCoro::Task<> {
                try {
                    co_await app.openFolder(opened);
                } catch (const std::exception &error) {
                    if (self)
                        showToast(self, errorText(error), app.clock());
                }
            }(app_, folder, this);
        });
    }
}

void SessionSection::showQr(const QString &link, const QString &name)
{
    // Parented to the window, not to this section, so the dialog is centred over the window and
    // blocks it as a whole.
    auto *dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("booth-recent-qr-dialog"));
    // No member points to the dialog, so it deletes itself on closing; otherwise each one shown
    // would stay until the window goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(name);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 20);
    auto *title = new ElidedLabel(dialog);
    title->setText(name);
    setPanelText(*title, PanelText::strong);
    column->addWidget(title);
    column->addWidget(new DriveLinkCard(link, name, kCaption, app_.clock(), dialog));
    dialog->setMinimumWidth(320);
    // open() returns at once and leaves the dialog window-modal, without a nested event loop.
    dialog->open();
}

// Does nothing while the booth is working or a session is active, since Enter can arrive at such
// moments. The name is trimmed: " Anna " becomes "Anna", and a field with just spaces counts as no
// name.
void SessionSection::startSession()
{
    Booth &booth = app_.booth();
    if (booth.busy() || booth.active())
        return;
    const QString name = customer_->text().trimmed();
    [](AppController &app, std::optional<QString> label, QPointer<SessionSection> self) -> QCoro::Task<> {
        try {
            auto starting = app.booth().start(label, true);
            const BoothSessionPtr session = co_await starting;
            // The section may have been destroyed during the wait; the session has started all the
            // same, and there is just nowhere left to say so.
            if (!self)
                co_return;
            // Cleared after success, so a failed start leaves the typed name for another try. The
            // toast takes the name from the returned session because the field may have been
            // blank.
            self->customer_->clear();
            showToast(self, l10n::tr(QStringLiteral("New session: {name}"), {{QStringLiteral("name"), session->name}}),
                      app.clock());
        } catch (const std::exception &error) {
            if (self)
                showToast(self,
                          l10n::tr(QStringLiteral("Could not start the session: {error}"),
                                   {{QStringLiteral("error"), errorText(error)}}),
                          app.clock());
        }
    }(app_, name.isEmpty() ? std::nullopt : std::optional<QString>(name), this);
}

// Ends in one of three ways: with a link no toast appears, as refresh() shows the link as a card;
// without one a toast gives the reason; an exception gives the "Could not finish" toast.
void SessionSection::finishSession()
{
    if (app_.booth().busy())
        return;
    [](AppController &app, QPointer<SessionSection> self) -> QCoro::Task<> {
        try {
            auto finishing = app.booth().finish();
            const std::optional<QString> link = co_await finishing;
            if (!self || link)
                co_return;
            // The booth's own problem comes first, as it is more exact; the sign-in advice is the
            // fallback when the booth reports none.
            showToast(self,
                      app.booth().problem().value_or(l10n::tr(
                          QStringLiteral("Session finished. Sign in to Google Drive to give customers a QR code."))),
                      app.clock());
        } catch (const std::exception &error) {
            if (self)
                showToast(self,
                          l10n::tr(QStringLiteral("Could not finish the session: {error}"),
                                   {{QStringLiteral("error"), errorText(error)}}),
                          app.clock());
        }
    }(app_, this);
}

} // namespace lumivare::ui
