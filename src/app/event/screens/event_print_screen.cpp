/*
 * Shows the print step and keeps it in line with the EventController. The constructor builds the
 * fixed widgets once; refresh() then fills in texts, colours, visibility and button actions from
 * the controller, and runs at construction, on each show and whenever the controller or the
 * language changes. Taps only call the controller, whose change signal leads back to refresh().
 * Two parts are replaced while the screen lives, the preview and the frame strip, and each is kept
 * as long as a key made from its content stays the same, so that frequent refreshes stay cheap.
 */
#include "event/screens/event_print_screen.h"

#include "event/event_controller.h"
#include "event/screens/event_frame_strip.h"
#include "event/screens/event_print_parts.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_side_panel.h"
#include "kiosk/controls/slot_frame_mock.h"
#include "kiosk/controls/strip_mock.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/language.h"
#include "l10n/tr.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace lumivare {

namespace {

constexpr int kSide = 24;
constexpr int kSlotDecodeWidth = 900;
constexpr qreal kButtonHeight = 64;
constexpr qreal kClearHeight = 44;
constexpr char32_t kBackGlyph = 0xE5C4;
constexpr char32_t kShareGlyph = 0xE80D;

// A cell of the preview: the mock-up keys it as its own, and the tap inside, which fills it,
// keeps the slot's key.
class SlotCell : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // There is no layout in the cell, so the tap inside gets its size here. Only direct children
    // are resized; the tap sizes its own picture and border.
    void resizeEvent(QResizeEvent *) override
    {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

} // namespace

// Having no prints left outranks missing photos. `left` is needed minus picked: 4 needed and 1
// picked ask for 3 more, while 0 or a negative number gives an empty text.
QString printHintText(bool canPrint, int left)
{
    if (!canPrint)
        return l10n::tr(QStringLiteral("No prints left"));
    if (left < 1)
        return {};
    if (left == 1)
        return l10n::tr(QStringLiteral("Pick 1 more photo"));
    return l10n::tr(QStringLiteral("Pick {n} more photos"), {{QStringLiteral("n"), left}});
}

EventPrintScreen::EventPrintScreen(EventController &event, ThumbnailCache &small, std::function<void()> share,
                                   QWidget *parent)
    : QWidget(parent), event_(event), small_(small), share_(std::move(share))
{
    setObjectName(QStringLiteral("event-print-screen"));
    // The screen is not inside its parent's layout yet, so these colours are a first guess from
    // the parent; refresh() sets the labels' colours again once the theme around the screen can be
    // found.
    const ui::StudioColors colours = eventColours(parent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Created without a parent and handed to the side panel. refreshPreview() later adds the
    // mock-up through this widget's layout, so the layout has to exist before the first refresh.
    preview_ = new QWidget;
    preview_->setObjectName(QStringLiteral("event-print-preview"));
    auto *previewColumn = new QVBoxLayout(preview_);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KioskSidePanel(kSidePanelWidth, preview_, this));

    auto *right = new QWidget(this);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(kSide, kSide, kSide, kSide);
    column->setSpacing(12);
    row->addWidget(right, 1);
    title_ = shootingLabel(right, 28, QFont::Bold, colours.text, QStringLiteral("event-print-title"));
    column->addWidget(title_);
    // Holds a place between the title and the frame error for the strip, which refreshStrip() adds
    // and removes; it takes no widget until then.
    stripPlace_ = new QVBoxLayout;
    stripPlace_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(stripPlace_);
    frameError_ = shootingLabel(right, 15, QFont::Normal, colours.danger, QStringLiteral("event-frame-error"));
    frameError_->setWordWrap(true);
    column->addWidget(frameError_);
    layouts_ = new EventLayoutTiles(event, right);
    column->addWidget(layouts_);

    auto *countRow = new QHBoxLayout;
    count_ = shootingLabel(right, 18, QFont::DemiBold, colours.text, QStringLiteral("event-print-count"));
    countRow->addWidget(count_, 1);
    clear_ = new KioskSecondaryButton({.height = kClearHeight}, right);
    clear_->setObjectName(QStringLiteral("event-print-clear"));
    countRow->addWidget(clear_);
    column->addLayout(countRow);
    hint_ = shootingLabel(right, 14, QFont::Normal, colours.textMuted, QStringLiteral("event-print-pick-hint"));
    hint_->setWordWrap(true);
    column->addWidget(hint_);

    auto *scroll = new QScrollArea(right);
    scroll->setObjectName(QStringLiteral("event-picks-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *gridHost = new QWidget;
    gridHost->setAutoFillBackground(false);
    auto *gridColumn = new QVBoxLayout(gridHost);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    grid_ = new EventPickGrid(event, small, gridHost);
    gridColumn->addWidget(grid_);
    // Takes up the spare height when the shots fill less than the view, so the grid stays at the
    // top.
    gridColumn->addStretch(1);
    scroll->setWidget(gridHost);
    gridHost->setAutoFillBackground(false); // the scroll area fills what it is given
    column->addWidget(scroll, 1);

    printHint_ = shootingLabel(right, 16, QFont::DemiBold, colours.danger, QStringLiteral("event-print-hint"));
    printHint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(printHint_);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    back_ = new KioskSecondaryButton({.height = kButtonHeight}, right);
    back_->setObjectName(QStringLiteral("event-print-back"));
    shareButton_ = new KioskSecondaryButton({.height = kButtonHeight}, right);
    shareButton_->setObjectName(QStringLiteral("event-print-share"));
    printNow_ = new KioskPrimaryButton({.height = kButtonHeight}, right);
    printNow_->setObjectName(QStringLiteral("event-print-now"));
    for (KioskButton *button : {static_cast<KioskButton *>(back_), static_cast<KioskButton *>(shareButton_),
                                static_cast<KioskButton *>(printNow_)}) {
        // Equal thirds, whatever the labels' lengths.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);

    // Both signals run the full refresh, as a new language changes the texts and any controller
    // change may touch several parts at once.
    connect(&event_, &EventController::changed, this, &EventPrintScreen::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &EventPrintScreen::refresh);
    // Last, because refresh() uses each widget made above without checking for null.
    refresh();
}

EventPrintScreen::~EventPrintScreen() = default;

void EventPrintScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Now inside the page's theme.
    refresh();
}

// May be called at any time and as often as needed: it reads everything from the controller and
// adds nothing up. The preview and the strip come first and return early or keep their widget when
// nothing they depend on changed.
void EventPrintScreen::refresh()
{
    refreshPreview();
    refreshStrip();
    const ui::StudioColors colours = eventColours(this);
    setLabelColour(*title_, colours.text);
    setLabelColour(*frameError_, colours.danger);
    setLabelColour(*count_, colours.text);
    setLabelColour(*hint_, colours.textMuted);
    setLabelColour(*printHint_, colours.danger);
    title_->setText(l10n::tr(QStringLiteral("Print your photos")));
    const std::optional<QString> &frameError = event_.frameError();
    frameError_->setText(frameError.value_or(QString()));
    frameError_->setVisible(frameError.has_value());
    // The tiles are offered only when the layout is still open: a slot frame brings its own slots,
    // and a choice may already have settled the layout.
    layouts_->setVisible(!event_.setup().slotFrame && !event_.layoutChosen());
    // Asks whether the tiles would show if this screen did. isVisible() would be false while the
    // screen itself is hidden, as in the constructor, and the tiles would miss that refresh.
    if (layouts_->isVisibleTo(this))
        layouts_->refresh();

    const int picks = int(event_.picks().size());
    const int needed = event_.needed();
    count_->setText(l10n::tr(QStringLiteral("Photos ({n} of {total})"),
                             {{QStringLiteral("n"), picks}, {QStringLiteral("total"), needed}}));
    KioskButtonSpec clear{.label = l10n::tr(QStringLiteral("Clear selection")), .height = kClearHeight};
    // The action is set only when there is something to clear; with no picks the spec is passed on
    // without one.
    if (picks > 0)
        clear.onPressed = [this] { event_.clearPicks(); };
    clear_->setSpec(std::move(clear));
    hint_->setText(
        l10n::tr(QStringLiteral("Tap a photo again to put it in another slot; tap a slot on the left to empty it.")));
    grid_->refresh();
    printHint_->setText(printHintText(event_.canPrint(), needed - picks));

    back_->setSpec({.label = l10n::tr(QStringLiteral("Back to shooting")),
                    .onPressed = [this] { event_.closePrint(); },
                    .icon = kBackGlyph,
                    .height = kButtonHeight});
    KioskButtonSpec share{.label = l10n::tr(QStringLiteral("Share")), .icon = kShareGlyph, .height = kButtonHeight};
    // The callback given to the constructor may be empty, and then the button gets no action.
    if (share_)
        share.onPressed = share_;
    shareButton_->setSpec(std::move(share));
    // No glyph: the primary label is large, and a third of the column is narrow.
    KioskButtonSpec print{.label = l10n::tr(QStringLiteral("Print now")), .height = kButtonHeight};
    // Both are needed: enough picks do not help when no print is left, and the other way round.
    if (event_.ready() && event_.canPrint())
        print.onPressed = [this] { event_.printNow(); };
    printNow_->setSpec(std::move(print));
}

// Replaces the mock-up when what it shows has changed. The new one is built in full from the
// controller's setup, layout and picks, never patched.
void EventPrintScreen::refreshPreview()
{
    const EventSetup &setup = event_.setup();
    // The frame part is followed by each pick's identity in slot order, so swapping two picks or
    // editing one gives a new key. Whatever else the mock-up comes to show has to join the key, or
    // the old picture would stay.
    QString key = setup.slotFrame ? setup.slotFrame->key() + u'|' + setup.caption
                                  : stripLayoutName(event_.layout()) + u'|' + setup.frame.id;
    for (const PhotoPtr &pick : event_.picks())
        key += u'|' + eventShotIdentity(*pick);
    // mock_ is a QPointer and becomes null if the mock-up is destroyed elsewhere; then a new one
    // is built even for an equal key.
    if (key == previewKey_ && mock_)
        return;
    previewKey_ = key;
    if (mock_) {
        // Not at once: a tap on one of its slots may be what changed the picks.
        mock_->hide();
        mock_->deleteLater();
    }
    // A copy, which the lambda keeps, so the slots are filled from one fixed list whatever happens
    // to the controller's picks.
    const QList<PhotoPtr> picks = event_.picks();
    MockPhotoAt photoAt = [this, picks](int index) -> QWidget * {
        // Slots beyond the picks get no cell: with 2 picks and 4 slots, the indexes 2 and 3 return
        // null.
        if (index < 0 || index >= picks.size())
            return nullptr;
        // The mock-up keys the cell it is given as its own; the tap inside keeps the slot's key.
        auto *cell = new SlotCell;
        auto *slot = new EventTap(QStringLiteral("event-print-slot-%1").arg(index), cell);
        slot->setPicture(eventPhoto(*picks.at(index), small_, kSlotDecodeWidth, KioskFit::cover, slot));
        // The index counts from 0 and is the place in the picks, so the slot with index 0 is the
        // one the grid's badge calls 1. Removing a pick changes the key, and the next refresh
        // numbers the slots anew.
        connect(slot, &QAbstractButton::clicked, this, [this, index] { event_.unpickAt(index); });
        return cell;
    };
    if (setup.slotFrame)
        mock_ =
            new SlotFrameMock(*setup.slotFrame, setup.frameText(), photoAt, kPreviewHeight, kSlotFrameWidth, preview_);
    else
        mock_ = new StripMock(event_.layout(), setup.frame, photoAt, kPreviewHeight, preview_);
    preview_->layout()->addWidget(mock_);
    // A child added to a parent that is already on screen stays hidden until it is shown.
    mock_->show();
}

// Creates, keeps or removes the frame strip. It exists only in the print step and with 4 or more
// choices; leaving the step deletes it along with its search and filter.
void EventPrintScreen::refreshStrip()
{
    const QList<FrameChoice> choices = event_.setup().choices();
    const bool wanted = event_.step() == EventStep::print && choices.size() >= 4;
    const QString key = QStringLiteral("event-print-frames-%1").arg(choices.size());
    // The strip is recognised by its object name, which carries the number of choices: going from
    // 5 to 6 replaces it, an equal number keeps it. Deleting it sets the QPointer to null, which
    // is what lets the next condition build a new one.
    if (strip_ && (!wanted || strip_->objectName() != key))
        delete strip_;
    if (wanted && !strip_) {
        strip_ = new EventFrameStrip(event_, choices, this);
        stripPlace_->addWidget(strip_);
    }
    if (strip_)
        strip_->refresh();
}

} // namespace lumivare
