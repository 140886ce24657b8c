/*
 * Chooses and opens a booth from the studio: the mode dialog offers the studio kiosk, a new event
 * or the saved one. openSelfbooth drives it as one coroutine, and each question is a modal whose
 * answer is copied out as it closes. A new event goes through the setup dialog, and a saved event
 * in its way is first confirmed and ended. After each question the calling view is checked again,
 * because it may have been hidden or destroyed meanwhile. openSelfboothDirectly skips the
 * questions and lets the saved event decide.
 */
#include "event/screens/selfbooth_mode.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/event_log.h"
#include "event/screens/event_page.h"
#include "event/setup_dialog/event_setup_dialog.h"
#include "kiosk/page/kiosk_page.h"
#include "l10n/tr.h"
#include "platform_ui/dialog_file_picker.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace lumivare {

namespace {

constexpr char32_t kStudioGlyph = 0xE412; // photo camera
constexpr char32_t kEventGlyph = 0xE7E9;  // cake
constexpr char32_t kResumeGlyph = 0xE037; // play
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kCardIcon = 56;
constexpr qreal kCardRadius = 16;

// The pointer must be tested before isVisible, as the view may already be destroyed. A hidden view
// counts as gone too, so nothing opens over a page the user has left.
bool stillShown(const QPointer<QWidget> &view)
{
    return view && view->isVisible();
}

// Ends the saved event as the staff menu's End does: its booth session is resumed only to be
// closed, the report goes out, its Drive routes go and "event.current" is removed.
QCoro::Task<> endSaved(AppController &app, SavedEvent saved)
{
    // Owned by this coroutine, so the controller lives through the wait below and until dispose
    // has run.
    auto event = std::make_unique<EventController>(app);
    try {
        // Resuming takes the saved setup and print count along with the event. A returned failure
        // and a thrown exception are both only logged, so the code still reaches end and the event
        // is closed even when its session could not be resumed.
        auto starting = event->start(saved.event, saved.setup, saved.prints);
        if (const std::optional<QString> failure = co_await starting)
            qCWarning(lcEvent).noquote() << QStringLiteral("[event] the saved event could not be resumed to end it: ") +
                                                *failure;
    } catch (const std::exception &error) {
        qCWarning(lcEvent).noquote() << QStringLiteral("[event] resuming the saved event to end it: ") +
                                            errorText(error);
    }
    // The order matters: end needs the controller that start has set up, and dispose comes last,
    // just before the controller is deleted.
    event->end();
    event->dispose();
}

QCoro::Task<bool> askToEnd(QWidget *view, const QString &name)
{
    auto *question = new SelfboothEndQuestion(name);
    // The answer lives outside the dialog, because the dialog may be gone when the wait is over.
    // The closed handler copies it while the dialog still exists, and the shared pointer keeps it
    // alive for both sides. It starts as false, so any way of closing without confirming means no.
    auto answer = std::make_shared<bool>(false);
    QObject::connect(question, &ui::ModalOverlay::closed, question,
                     [question, answer] { *answer = question->confirmed(); });
    auto showing = ui::showModal(view, question, QStringLiteral("/selfbooth-end-event"));
    co_await showing;
    co_return *answer;
}

QCoro::Task<std::optional<SelfboothChoice>> askMode(QWidget *view, std::optional<StudioEvent> saved)
{
    auto *dialog = new SelfboothModeDialog(std::move(saved));
    // Same pattern as askToEnd. The optional stays empty when the dialog is closed without a
    // choice, and the caller takes that as opening nothing.
    auto choice = std::make_shared<std::optional<SelfboothChoice>>();
    QObject::connect(dialog, &ui::ModalOverlay::closed, dialog, [dialog, choice] { *choice = dialog->choice(); });
    auto showing = ui::showModal(view, dialog, QStringLiteral("/selfbooth-mode"));
    co_await showing;
    co_return *choice;
}

} // namespace

SelfboothModeCard::SelfboothModeCard(char32_t glyph, QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph), icon_(new QLabel(this)), title_(new QLabel(this)),
      description_(new QLabel(this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(kMinHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(10);
    icon_->setFixedSize(kCardIcon, kCardIcon);
    column->addWidget(icon_, 0, Qt::AlignLeft);
    title_->setWordWrap(true);
    description_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(description_);
    column->addStretch(1);
    // The labels cover most of the card. Letting the mouse through them makes a press on the icon
    // or text land on the button itself.
    for (QWidget *part :
         {static_cast<QWidget *>(icon_), static_cast<QWidget *>(title_), static_cast<QWidget *>(description_)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

void SelfboothModeCard::setTexts(const QString &title, const QString &description)
{
    // paintEvent does not draw the button's own text, so this is not seen on screen; it gives the
    // button its accessible name. The visible text is in the two labels.
    setText(title);
    title_->setText(title);
    description_->setText(description);
}

QSize SelfboothModeCard::sizeHint() const
{
    const QSize hint = layout()->sizeHint();
    // The layout's height counts only above the minimum: 180 becomes 210, while 260 stays 260. The
    // width is passed on as it is.
    return {hint.width(), std::max(kMinHeight, hint.height())};
}

QSize SelfboothModeCard::minimumSizeHint() const
{
    const QSize least = layout()->minimumSize();
    return {least.width(), std::max(kMinHeight, least.height())};
}

void SelfboothModeCard::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // A new parent can bring a different theme, or the first one for a card built without a
    // parent, so it is handled like a palette change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        restyle();
}

void SelfboothModeCard::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    // Without a theme the card stays unstyled for now; changeEvent calls this again once it gets a
    // parent.
    if (!theme)
        return;
    icon_->setPixmap(ui::Glyph::pixmap(glyph_, kCardIcon, theme->colors.accent, devicePixelRatioF()));
    ui::TextStyle title = theme->text.titleLarge;
    title.color = theme->colors.text;
    ui::applyTextStyle(*title_, title);
    ui::TextStyle description = theme->text.bodyMedium;
    description.color = theme->colors.textMuted;
    ui::applyTextStyle(*description_, description);
}

void SelfboothModeCard::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &colors = ui::StudioTheme::colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(underMouse() || hasFocus() ? colors.accent : colors.line, 1.5));
    painter.setBrush(isDown() ? colors.accentSoft : colors.panel);
    // The 1.5 wide pen is centred on the outline and reaches 0.75 beyond it. Drawing 1 inside the
    // widget's edge keeps the whole line visible: a 300 by 210 card gets a 298 by 208 outline.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCardRadius, kCardRadius);
}

SelfboothModeDialog::SelfboothModeDialog(std::optional<StudioEvent> saved, QWidget *parent)
    : ModalOverlay(QSize(kMaxWidth, 640), parent), saved_(std::move(saved)), title_(new QLabel(card())),
      close_(new QToolButton(card())), studio_(new SelfboothModeCard(kStudioGlyph, card())),
      event_(new SelfboothModeCard(kEventGlyph, card()))
{
    setObjectName(QStringLiteral("selfbooth-mode"));
    column()->setSpacing(16);

    auto *header = new QHBoxLayout;
    title_->setObjectName(QStringLiteral("selfbooth-mode-title"));
    header->addWidget(title_, 1);
    close_->setObjectName(QStringLiteral("selfbooth-mode-close"));
    close_->setAutoRaise(true);
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QToolButton::clicked, this, [this] { dismiss(); });
    header->addWidget(close_);
    column()->addLayout(header);

    // The resume button exists only when an event is saved, so resume_ stays null otherwise and
    // retranslate and restyle must test it.
    if (saved_) {
        resume_ = new QPushButton(card());
        resume_->setObjectName(QStringLiteral("selfbooth-mode-resume"));
        resume_->setCursor(Qt::PointingHandCursor);
        resume_->setProperty("outlined", true);
        resume_->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 16px;"));
        connect(resume_, &QPushButton::clicked, this, [this] { answer(SelfboothChoice::resume); });
        column()->addWidget(resume_);
    }

    auto *cards = new QHBoxLayout;
    cards->setSpacing(16);
    studio_->setObjectName(QStringLiteral("selfbooth-mode-studio"));
    event_->setObjectName(QStringLiteral("selfbooth-mode-event"));
    connect(studio_, &QAbstractButton::clicked, this, [this] { answer(SelfboothChoice::studio); });
    connect(event_, &QAbstractButton::clicked, this, [this] { answer(SelfboothChoice::event); });
    cards->addWidget(studio_, 1);
    cards->addWidget(event_, 1);
    column()->addLayout(cards);

    // Texts and colours are set only after all the widgets exist, since both methods reach into
    // every one of them. The same methods serve later language and theme changes.
    retranslate();
    restyle();
}

void SelfboothModeDialog::answer(SelfboothChoice choice)
{
    // The choice must be stored before dismiss, because askMode reads it when the dialog reports
    // that it has closed.
    choice_ = choice;
    dismiss();
}

void SelfboothModeDialog::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        restyle();
}

void SelfboothModeDialog::retranslate()
{
    title_->setText(l10n::tr(QStringLiteral("Open selfbooth")));
    close_->setToolTip(l10n::tr(QStringLiteral("Close")));
    // A single & in a button's text marks a shortcut key and is not shown. Doubling it keeps the
    // name whole: "Tom & Ann" is set as "Tom && Ann" and appears as "Tom & Ann".
    if (resume_ && saved_)
        resume_->setText(l10n::tr(QStringLiteral("Go on with the event “{name}”"),
                                  {{"name", QString(saved_->name).replace(u'&', QStringLiteral("&&"))}}));
    studio_->setTexts(l10n::tr(QStringLiteral("Studio selfbooth")),
                      l10n::tr(QStringLiteral("Customers enter the PIN of their order, shoot for their package’s "
                                              "time and get their photos online.")));
    event_->setTexts(
        l10n::tr(QStringLiteral("Event selfbooth")),
        l10n::tr(QStringLiteral("Weddings and parties: no PIN, shoot as much as you like and print on the spot.")));
}

void SelfboothModeDialog::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme)
        return;
    ui::applyTextStyle(*title_, theme->text.headlineSmall);
    studio_->restyle();
    event_->restyle();
    close_->setIcon(ui::Glyph::icon(kCloseGlyph, 20, theme->scheme.onSurface));
    if (resume_)
        resume_->setIcon(ui::Glyph::icon(kResumeGlyph, 20, theme->colors.accent));
}

SelfboothEndQuestion::SelfboothEndQuestion(const QString &name, QWidget *parent) : ModalOverlay(QSize(480, 320), parent)
{
    setObjectName(QStringLiteral("selfbooth-end-event"));
    column()->setSpacing(20);
    auto *text = new QLabel(
        l10n::tr(QStringLiteral("The event “{name}” is still open. End it and set up a new one?"), {{"name", name}}),
        card());
    text->setObjectName(QStringLiteral("selfbooth-end-event-text"));
    text->setWordWrap(true);
    if (const ui::StudioThemeData *theme = ui::StudioTheme::find(this))
        ui::applyTextStyle(*text, theme->text.bodyLarge);
    column()->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(l10n::tr(QStringLiteral("Cancel")), card());
    cancel->setObjectName(QStringLiteral("selfbooth-end-event-cancel"));
    cancel->setFlat(true);
    connect(cancel, &QPushButton::clicked, this, [this] { dismiss(); });
    auto *end = new QPushButton(l10n::tr(QStringLiteral("End it")), card());
    end->setObjectName(QStringLiteral("selfbooth-end-event-confirm"));
    end->setDefault(true);
    connect(end, &QPushButton::clicked, this, [this] {
        // Set before dismiss for the same reason as in answer; Cancel dismisses without it, and
        // confirmed_ stays false.
        confirmed_ = true;
        dismiss();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(end);
    column()->addLayout(buttons);
}

QCoro::Task<> openSelfbooth(QWidget &view, AppController &app, FilePicker *files)
{
    // view is a plain reference and may dangle after any wait, so from here on only this guarded
    // pointer is used.
    const QPointer<QWidget> caller(&view);
    std::optional<SavedEvent> saved = EventController::saved(app.preferences());
    if (!stillShown(caller))
        co_return;
    // The dialog needs just the event, for its name. The setup and print count stay in saved for
    // resuming or ending it.
    std::optional<StudioEvent> offered;
    if (saved)
        offered = saved->event;
    const std::optional<SelfboothChoice> choice = co_await askMode(caller, offered);
    if (!choice || !stillShown(caller))
        co_return;
    switch (*choice) {
    case SelfboothChoice::resume:
        // Passes the saved print count so that the event goes on counting from there; a new event
        // starts at 0.
        if (saved)
            co_await openEvent(*caller, app, saved->event, saved->setup, saved->prints);
        co_return;
    case SelfboothChoice::studio:
        co_await openKiosk(*caller, app);
        co_return;
    case SelfboothChoice::event:
        break;
    }
    // A new event would take the saved one's place and leave it running unseen: it ends first.
    if (saved) {
        const bool end = co_await askToEnd(caller, saved->event.name);
        // Declining leaves the saved event as it was and does not go on to the setup. Once
        // confirmed, it is ended before the setup dialog opens, so cancelling the setup does not
        // bring it back.
        if (!end || !stillShown(caller))
            co_return;
        co_await endSaved(app, *saved);
        if (!stillShown(caller))
            co_return;
    }
    // Declared outside the if so that the picker outlives the setup dialog, which works through
    // the files pointer. A picker passed in by the caller stays the caller's and must last as long
    // as this coroutine.
    std::unique_ptr<FilePicker> ownPicker;
    if (!files) {
        ownPicker = std::make_unique<DialogFilePicker>(caller->window());
        files = ownPicker.get();
    }
    const std::optional<ui::EventSetupResult> started =
        co_await ui::showEventSetupDialog(caller, ui::eventSetupServices(app, *files));
    if (!started || !stillShown(caller))
        co_return;
    co_await openEvent(*caller, app, started->event, started->setup, 0);
}

QCoro::Task<> openSelfboothDirectly(QWidget &view, AppController &app)
{
    // Same rule as in openSelfbooth: view itself is not used again once the guarded pointer is
    // made.
    const QPointer<QWidget> caller(&view);
    const std::optional<SavedEvent> saved = EventController::saved(app.preferences());
    if (!stillShown(caller))
        co_return;
    if (saved)
        co_await openEvent(*caller, app, saved->event, saved->setup, saved->prints);
    else
        co_await openKiosk(*caller, app);
}

} // namespace lumivare
