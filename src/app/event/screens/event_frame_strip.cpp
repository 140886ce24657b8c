/*
 * Builds the row of frame tiles for the print step, together with its count chips and search
 * field. The full list of choices stays unchanged; a chip or a typed text only alters the filter,
 * after which the tiles are deleted and made anew from the matching choices. New tiles carry no
 * colours or state, so a rebuild has to be followed by a refresh, which reads the current frame
 * and the one being prepared from the controller. A tap on a tile or chip goes to the controller.
 */
#include "event/screens/event_frame_strip.h"

#include "booth/core/strip_layout.h"
#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/screens/event_print_parts.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/slot_frame_mock.h"
#include "kiosk/controls/strip_mock.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kPictureHeight = 72;
constexpr int kSlotMockWidth = 84;
constexpr int kSpinnerSize = 28;
constexpr int kChosenBorder = 3;
constexpr char32_t kSearchGlyph = 0xE8B6;
constexpr char32_t kClearGlyph = 0xE5CD;

// Builds the tile's object name, from which its code label and spinner take theirs. A choice
// without a slot frame must have a style, since it is dereferenced unchecked; the layout is added
// so that one style offered in two layouts gives two names.
QString tileKey(const FrameChoice &choice)
{
    if (const std::optional<SlotFrame> &slot = choice.slot())
        return QStringLiteral("event-print-frame-%1-%2").arg(slotFrameSourceName(slot->source), slot->id);
    QString key = QStringLiteral("event-print-frame-") + choice.style()->id;
    if (choice.layout())
        key += u'-' + stripLayoutName(*choice.layout());
    return key;
}

// Picks the picture by what the choice holds: a slot frame is drawn as its mock, a style with a
// layout as a strip mock, and a style alone shows its preview asset from the Qt resources.
QWidget *tilePicture(const FrameChoice &choice, QWidget *parent)
{
    if (const std::optional<SlotFrame> &slot = choice.slot())
        return new SlotFrameMock(*slot, std::nullopt, greyCell, kPictureHeight, kSlotMockWidth, parent);
    if (choice.layout())
        return new StripMock(*choice.layout(), *choice.style(), greyCell, kPictureHeight, parent);
    return new AssetPicture(QStringLiteral(":/") + choice.style()->previewAsset(), parent);
}

} // namespace

// One frame of the strip: its picture above its code, bold.
class EventFrameTile : public QAbstractButton {
public:
    EventFrameTile(Clock &clock, const FrameChoice &choice, const QString &code, QWidget *parent)
        : QAbstractButton(parent), choice_(choice)
    {
        setObjectName(tileKey(choice));
        setCursor(Qt::PointingHandCursor);
        // With a list height of 116 the tile is 108 high.
        setFixedSize(EventFrameStrip::kTileWidth, EventFrameStrip::kListHeight - 8);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(4);
        auto *picture = tilePicture(choice, this);
        // The picture, the code and the spinner let the mouse through, so a press anywhere on the
        // tile reaches the button itself.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mocks are given only a height and keep the width they work out; the preview asset
        // gets a fixed box of 92 by 72, the tile width less both margins.
        if (choice.slot() || choice.layout())
            picture->setFixedHeight(kPictureHeight);
        else
            picture->setFixedSize(EventFrameStrip::kTileWidth - 8, kPictureHeight);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        picture_ = picture;
        code_ = shootingLabel(this, 13, QFont::Bold, eventColours(parent).text, objectName() + QStringLiteral("-code"));
        code_->setText(code);
        code_->setAlignment(Qt::AlignCenter);
        code_->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(code_);
        spinner_ = new ui::BusySpinner(clock, kSpinnerSize, this);
        spinner_->setObjectName(objectName() + QStringLiteral("-spinner"));
        spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        spinner_->hide();
    }

    const FrameChoice &choice() const { return choice_; }

    // Takes over the colours as well as the state, as paintEvent draws the border from these
    // stored values. Until the first call the colours are invalid.
    void setState(bool chosen, bool preparing, const QColor &accent, const QColor &line)
    {
        chosen_ = chosen;
        setLabelColour(*code_, eventColours(this).text);
        accent_ = accent;
        line_ = line;
        spinner_->setVisible(preparing);
        // The spinner is outside the layout and is centred over the picture by hand: in a tile 100
        // wide it sits at x = 36, and at y = 4 + 22 = 26, where 4 is the column's top margin.
        spinner_->setGeometry((width() - kSpinnerSize) / 2, 4 + (kPictureHeight - kSpinnerSize) / 2, kSpinnerSize,
                              kSpinnerSize);
        // Keeps the spinner above the picture, which it overlaps.
        spinner_->raise();
        update();
    }
    bool chosen() const { return chosen_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int width = chosen_ ? kChosenBorder : 1;
        painter.setPen(QPen(chosen_ ? accent_ : line_, width));
        // A pen is centred on its path, so the rectangle is drawn in by half the pen width to keep
        // the border inside the tile: 1.5 pixels for the chosen border, 0.5 for the plain one.
        const qreal half = width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    FrameChoice choice_;
    QWidget *picture_;
    QLabel *code_;
    ui::BusySpinner *spinner_;
    bool chosen_ = false;
    QColor accent_;
    QColor line_;
};

// Both conditions must hold for a choice to be kept. Without a count the second one is skipped, so
// only the search decides.
QList<FrameChoice> filteredChoices(const QList<FrameChoice> &choices, const QMap<QString, QString> &codes,
                                   const QString &search, std::optional<int> count)
{
    QList<FrameChoice> kept;
    const QSet<int> builtIn = builtInPhotoCounts();
    for (const FrameChoice &choice : choices) {
        if (!choice.matches(search, codes.value(choice.key())))
            continue;
        if (count && !choice.photoCounts(builtIn).contains(*count))
            continue;
        kept.append(choice);
    }
    return kept;
}

// The codes are worked out from choices_, not from the moved-from parameter, which relies on
// choices_ being declared before codes_. As they come from the full list, filtering does not
// change a frame's code.
EventFrameStrip::EventFrameStrip(EventController &event, QList<FrameChoice> choices, QWidget *parent)
    : QWidget(parent), event_(event), choices_(std::move(choices)), codes_(FrameChoice::codes(choices_))
{
    setObjectName(QStringLiteral("event-print-frames-%1").arg(choices_.size()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *filters = new QHBoxLayout;
    filters->setSpacing(8);
    // Chips are offered only for counts that some choice can print. If the choices print 4, 1 and
    // 4 photos, the set holds 1 and 4, and the chips read all, 1, 4.
    QSet<int> counts;
    for (const FrameChoice &choice : choices_)
        counts.unite(choice.photoCounts(builtInPhotoCounts()));
    QList<int> ascending(counts.begin(), counts.end());
    std::ranges::sort(ascending);
    // The empty value stands for no filter and puts that chip first.
    QList<std::optional<int>> chipCounts{std::nullopt};
    for (int count : ascending)
        chipCounts.append(count);
    for (const std::optional<int> &count : chipCounts) {
        auto *chip = new QPushButton(this);
        chip->setObjectName(QStringLiteral("event-print-count-") +
                            (count ? QString::number(*count) : QStringLiteral("all")));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, count] { chooseCount(count); });
        filters->addWidget(chip);
        chips_.append({count, chip});
    }
    filters->addStretch(1);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("event-print-frame-search"));
    field_->setFixedWidth(kSearchWidth);
    field_->addAction(ui::Glyph::icon(kSearchGlyph, 18, eventColours(parent).textMuted), QLineEdit::LeadingPosition);
    clear_ = field_->addAction(ui::Glyph::icon(kClearGlyph, 18, eventColours(parent).textMuted),
                               QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("event-print-frame-search-clear"));
    clear_->setVisible(false);
    // Clearing the field emits textChanged, so the button goes through searchChanged like typed
    // text and needs no handling of its own.
    connect(clear_, &QAction::triggered, field_, &QLineEdit::clear);
    connect(field_, &QLineEdit::textChanged, this, &EventFrameStrip::searchChanged);
    filters->addWidget(field_);
    column->addLayout(filters);

    list_ = new QScrollArea(this);
    list_->setObjectName(QStringLiteral("event-print-frames"));
    list_->setFixedHeight(kListHeight);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area leaves the row's size alone, so rebuildList has to resize the row itself.
    list_->setWidgetResizable(false);
    row_ = new QWidget;
    // The scroll area takes ownership of the row here and turns on its background fill, so the
    // fill can only be switched off after this call.
    list_->setWidget(row_);
    row_->setAutoFillBackground(false); // the scroll area fills what it is given
    list_->viewport()->setAutoFillBackground(false);
    none_ = shootingLabel(this, 16, QFont::Normal, eventColours(parent).textMuted,
                          QStringLiteral("event-print-frames-none"));
    // The notice has the same fixed height as the list it replaces, so the strip does not change
    // height when nothing matches.
    none_->setAlignment(Qt::AlignCenter);
    none_->setFixedHeight(kListHeight);
    none_->hide();
    column->addWidget(list_);
    column->addWidget(none_);
    rebuildList();

    // First shown with the current frame as the second visible tile.
    const QString current = event_.frameKey();
    const auto at = std::ranges::find_if(choices_, [&](const FrameChoice &choice) { return choice.key() == current; });
    // A current frame that is not among the choices counts as position 0, which leaves the list at
    // its start.
    const int position = at == choices_.end() ? 0 : int(at - choices_.begin());
    // setValue clamps to the bar's range, which may still be empty before the list is laid out. A
    // range as wide as the row lets the position below be taken.
    list_->horizontalScrollBar()->setRange(0, std::max(0, row_->width()));
    // One tile before the current one stays in view: position 3 scrolls to 112 * 2 = 224, so the
    // tile at 336 appears at 112. Positions 0 and 1 both give 0.
    list_->horizontalScrollBar()->setValue(std::max(0, (kTileWidth + kTileApart) * (position - 1)));
    refresh();
}

EventFrameStrip::~EventFrameStrip() = default;

// Translates every text anew, so a changed language shows at the next refresh.
void EventFrameStrip::refreshTexts()
{
    for (const auto &[count, chip] : chips_) {
        if (!count)
            chip->setText(l10n::tr(QStringLiteral("All frames")));
        else if (*count == 1)
            chip->setText(l10n::tr(QStringLiteral("1 photo")));
        else
            chip->setText(l10n::tr(QStringLiteral("{n} photos"), {{QStringLiteral("n"), *count}}));
        // A checkable button toggles itself when clicked, so the check is set again from count_:
        // tapping the active chip leaves it checked. Two empty values compare equal, which checks
        // the chip for all frames when no filter is set.
        chip->setChecked(count == count_);
    }
    field_->setPlaceholderText(l10n::tr(QStringLiteral("Name or code")));
    clear_->setToolTip(l10n::tr(QStringLiteral("Clear")));
    none_->setText(l10n::tr(QStringLiteral("No frame matches.")));
}

// Updates the existing tiles in place without rebuilding them, so the scroll position is kept.
void EventFrameStrip::refresh()
{
    refreshTexts();
    const ui::StudioColors colours = eventColours(this);
    setLabelColour(*none_, colours.textMuted);
    const QString chip =
        QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                       " border-radius: 16px; padding: 6px 14px; font-size: 14px; }"
                       "QPushButton:checked { color: %3; background: %4; border-color: %4; }")
            .arg(colours.text.name(), colours.line.name(), colours.onAccent.name(), colours.accent.name());
    for (const auto &[count, button] : chips_)
        if (button->styleSheet() != chip)
            button->setStyleSheet(chip);
    const QString current = event_.frameKey();
    const std::optional<QString> &preparing = event_.framePreparing();
    for (EventFrameTile *tile : tiles_) {
        const QString key = tile->choice().key();
        // With no frame in preparation the optional is empty and equals no key, so no spinner
        // shows.
        tile->setState(key == current, preparing == key, colours.accent, colours.line);
        // Nothing is chosen while a frame is being made ready.
        tile->setEnabled(!preparing);
    }
}

// Besides filtering, this may change the event's layout to suit the count, but only while no slot
// frame is set and no layout has been chosen. If the present layout prints 4 photos and the chip
// says 3, the first offered layout with 3 is taken; if none is offered, the layout stays and only
// the filter changes.
void EventFrameStrip::chooseCount(std::optional<int> count)
{
    count_ = count;
    if (count && !event_.setup().slotFrame && !event_.layoutChosen() && photosPerLayout(event_.layout()) != *count) {
        const QList<StripLayout> &offered = offeredLayouts();
        const auto fits =
            std::ranges::find_if(offered, [&](StripLayout layout) { return photosPerLayout(layout) == *count; });
        if (fits != offered.end())
            event_.chooseLayout(*fits);
    }
    rebuildList();
    // The old scroll position belongs to another set of tiles, so the new list starts at its
    // beginning.
    list_->horizontalScrollBar()->setValue(0);
    refresh();
}

void EventFrameStrip::searchChanged(const QString &text)
{
    search_ = text;
    clear_->setVisible(!text.isEmpty());
    rebuildList();
    list_->horizontalScrollBar()->setValue(0);
    refresh();
}

// Replaces all tiles with those for the present search and count. It leaves the new tiles enabled
// and without state, which refresh() then sets.
void EventFrameStrip::rebuildList()
{
    // The tiles are deleted at once rather than later, so this must not run from within a tile's
    // own click.
    qDeleteAll(tiles_);
    tiles_.clear();
    const QList<FrameChoice> shown = filteredChoices(choices_, codes_, search_, count_);
    const int tileHeight = kListHeight - 8;
    for (int i = 0; i < shown.size(); ++i) {
        const FrameChoice &choice = shown.at(i);
        auto *tile = new EventFrameTile(event_.app().clock(), choice, codes_.value(choice.key()), row_);
        tile->move(i * (kTileWidth + kTileApart), 0);
        // The choice is captured by copy, because the list it comes from ends with this function
        // while the tile lives on.
        connect(tile, &QAbstractButton::clicked, this, [this, choice] {
            // Checked at the moment of the click as well, since the tile's enabled state is only
            // as recent as the last refresh.
            if (event_.framePreparing())
                return;
            if (choice.slot())
                event_.chooseFrame(std::nullopt, std::nullopt, choice.slot()); // runs on by itself
            else
                event_.chooseFrame(choice.style(), choice.layout()); // runs on by itself
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        tile->show();
        tiles_.append(tile);
    }
    const int count = int(shown.size());
    // There is one gap fewer than there are tiles: 3 tiles take 300 + 24 = 324 pixels. Zero is
    // handled apart, as the formula would give -12.
    row_->resize(count == 0 ? 0 : count * kTileWidth + (count - 1) * kTileApart, tileHeight);
    list_->setVisible(!shown.isEmpty());
    none_->setVisible(shown.isEmpty());
}

} // namespace lumivare
