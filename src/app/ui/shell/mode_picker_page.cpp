/*
 * Shows two mode cards and writes the picked mode to the kiosk settings. A tap goes to choose,
 * which keeps the mode in chosen_ and marks the matching card; the continue button passes chosen_
 * on through storeChoice. Language changes lead to retranslate and style changes to restyle, and
 * both hand the call on to the cards. Resizes of the scroll viewport are watched by an event
 * filter, which lets placeCards set the cards in a row or a column.
 */
#include "ui/shell/mode_picker_page.h"

#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/shell/mode_card.h"
#include "ui/shell/start_top_bar.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

QLabel *centredLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

ModePickerPage::ModePickerPage(AppController &controller, QWidget *parent)
    : QWidget(parent), controller_(controller), scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("mode-picker"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new StartTopBar(this));

    scroll_->setObjectName(QStringLiteral("mode-picker-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->addWidget(scroll_, 1);

    // Created without a parent; setWidget below hands it to the scroll area, which then owns it
    // and the widgets inside it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("mode-picker-content"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(0);
    // This stretch and the one after the button share the spare height, so the content sits in the
    // middle of a tall window.
    column->addStretch(1);

    heading_ = centredLabel(content, QStringLiteral("mode-picker-heading"));
    line_ = centredLabel(content, QStringLiteral("mode-picker-line"));
    column->addWidget(heading_);
    column->addSpacing(8);
    column->addWidget(line_);
    column->addSpacing(32);

    selfbooth_ = new ModeCard(
        QStringLiteral("selfbooth"), QStringLiteral("Selfbooth"),
        QStringLiteral(
            "Customers enter the PIN on their receipt and shoot by themselves. The app opens into the selfbooth."),
        {QStringLiteral("Needs the studio account, Google Drive and a camera"),
         QStringLiteral("Staff leave the selfbooth with their PIN")},
        content);
    editor_ = new ModeCard(QStringLiteral("editor"), QStringLiteral("Photo editing"),
                           QStringLiteral("A photographer shoots. The app opens into the photo editor, as before."),
                           {QStringLiteral("Tethered shooting, presets and export"),
                            QStringLiteral("The selfbooth still opens from the top bar")},
                           content);
    // The row is a starting value: placeCards turns it into a column when the viewport is too
    // narrow.
    cards_ = new QBoxLayout(QBoxLayout::LeftToRight);
    cards_->setSpacing(kCardGap);
    cards_->addWidget(selfbooth_, 0, Qt::AlignHCenter);
    cards_->addWidget(editor_, 0, Qt::AlignHCenter);
    column->addLayout(cards_);
    column->setAlignment(cards_, Qt::AlignHCenter);
    column->addSpacing(32);

    continue_ = new QPushButton(content);
    continue_->setObjectName(QStringLiteral("start-mode-continue"));
    continue_->setProperty("variant", QStringLiteral("filled"));
    continue_->setCursor(Qt::PointingHandCursor);
    column->addWidget(continue_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll_->setWidget(content);
    // The viewport is watched rather than the page, because its width also changes when a vertical
    // scroll bar comes or goes while the page keeps its size.
    scroll_->viewport()->installEventFilter(this);

    // The cards are not checkable, so a click leaves their look alone until choose sets both. A
    // second tap on the chosen card changes nothing.
    for (ModeCard *card : {selfbooth_, editor_})
        connect(card, &QAbstractButton::clicked, this, [this, card] { choose(card->mode()); });
    connect(continue_, &QPushButton::clicked, this, &ModePickerPage::storeChoice);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ModePickerPage::retranslate);

    // Marks the card of the default mode, so the continue button has a mode to store even when no
    // card was tapped.
    choose(chosen_);
    retranslate();
    restyle();
}

// Compares the mode with both cards, so choosing one clears the other. A mode that matches neither
// leaves both unmarked but is still kept in chosen_.
void ModePickerPage::choose(const QString &mode)
{
    chosen_ = mode;
    selfbooth_->setChosen(mode == selfbooth_->mode());
    editor_->setChosen(mode == editor_->mode());
}

// Hands over the start mode as the one named field of the change. Until this runs, a tap lives in
// chosen_ alone, so leaving the page earlier stores nothing.
void ModePickerPage::storeChoice()
{
    // The kiosk settings notify, and the start gate replaces this page with the chosen screen.
    controller_.kiosk().update({.startMode = chosen_});
}

void ModePickerPage::retranslate()
{
    heading_->setText(l10n::tr(QStringLiteral("How do you use Lumivare?")));
    line_->setText(l10n::tr(QStringLiteral("Pick one now. You can change it in Settings.")));
    continue_->setText(l10n::tr(QStringLiteral("Continue")));
    selfbooth_->retranslate();
    editor_->retranslate();
}

void ModePickerPage::restyle()
{
    // Setting fonts and palettes below sends style events of their own.
    if (restyling_)
        return;
    // Set before the first style is applied and cleared after the last, so a StyleChange that
    // comes back through changeEvent in between returns at once.
    restyling_ = true;
    const TextStyles &text = StudioTheme::text(this);
    const StudioColors &colors = StudioTheme::colors(this);
    TextStyle heading = text.headlineSmall;
    heading.weight = 700;
    heading.color = colors.text;
    applyTextStyle(*heading_, heading);
    TextStyle line = text.bodyLarge;
    line.color = colors.textMuted;
    applyTextStyle(*line_, line);
    selfbooth_->restyle();
    editor_->restyle();
    restyling_ = false;
}

void ModePickerPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

bool ModePickerPage::eventFilter(QObject *watched, QEvent *event)
{
    // Looks on without consuming: the base class's result is returned, so the viewport still
    // handles its own resize.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        placeCards();
    return QWidget::eventFilter(watched, event);
}

void ModePickerPage::placeCards()
{
    // Side by side while both fit beside each other, else one above the other.
    const QMargins margins = scroll_->widget()->layout()->contentsMargins();
    // Two cards of 380 and the gap of 24 need 784. With side margins of 24 each, a viewport of 832
    // gives exactly that and keeps the row; at 831 the room is 783 and the cards stack.
    const int room = scroll_->viewport()->width() - margins.left() - margins.right();
    const auto direction = room >= 2 * ModeCard::kWidth + kCardGap ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Leaves the layout alone while the direction stays the same, so dragging the window edge does
    // not trigger a needless new layout at each step.
    if (cards_->direction() != direction)
        cards_->setDirection(direction);
}

} // namespace lumivare::ui
