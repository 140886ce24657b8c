/*
 * Shows the open folder's photos as a scrolling grid of cards, with a header of counts, a chip
 * that narrows the grid to held-back shots, and a button to open another folder. Changes in the
 * library, the Drive uploads, the quality filter or the language all lead to
 * ProjectsGrid::refresh(), which filters the photos, reuses or makes cards, and then lays them out
 * by hand. A card passes a press to the library as a selection, and reports a double click with a
 * signal that the grid turns into its open callback. Cards keep no selection of their own: they
 * ask the library while painting.
 */
#include "ui/home/projects_grid.h"

#include "base/errors.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "platform/file_picker.h"
#include "ui/home/cover_picture.h"
#include "ui/home/grid_glyphs.h"
#include "ui/home/held_badge.h"
#include "ui/home/home_log.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace lumivare::ui {

namespace {

constexpr int kRowIcon = 14;
constexpr int kCardPadding = 6;
constexpr int kChipIcon = 16;

// Transparent to the mouse, so that a click on the icon reaches the card below and selects the
// photo.
QLabel *iconLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(kRowIcon, kRowIcon);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// Builds the widgets once; what they show is filled in by setPhoto() and refresh(), so a card can
// stay in use while its photo's details change.
GridCard::GridCard(AppController &controller, PhotoPtr photo, QWidget *parent)
    : QFrame(parent), controller_(controller), photo_(std::move(photo))
{
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(4);
    picture_ = new CoverPicture(kDecodeWidth, 2, this);
    picture_->setObjectName(QStringLiteral("grid-card-picture"));
    column->addWidget(picture_, 1);
    // As high as the held badge, so that every card's picture has the same height.
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("grid-card-row"));
    line->setFixedHeight(HeldBadge::kCircle + 2 * HeldBadge::kMargin);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("grid-card-name"));
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setMinimumWidth(0);
    // Ignored keeps a long file name from widening the row. The label takes whatever width the
    // badge and icons leave, and elideName() cuts the text to it.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The callback reads photo_ when the badge is used, so it follows a later setPhoto().
    held_ = new HeldBadge(
        {}, [this] { showHeldSheet(this, controller_, photo_); }, this);
    upload_ = iconLabel(this, QStringLiteral("grid-card-upload"));
    mark_ = iconLabel(this, QStringLiteral("grid-card-mark"));
    edited_ = iconLabel(this, QStringLiteral("grid-card-edited"));
    row->addWidget(name_, 1);
    row->addWidget(held_);
    row->addWidget(upload_);
    row->addWidget(mark_);
    row->addWidget(edited_);
    column->addWidget(line);
    rating_ = new QLabel(this);
    rating_->setObjectName(QStringLiteral("grid-card-rating"));
    rating_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(rating_);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &GridCard::refresh);
    // Index 0 is provisional: the grid calls setPhoto() again with the real position right after
    // making a card. Passing the member itself works because the parameter is a copy.
    setPhoto(photo_, 0);
}

// The index only goes into the object name. A kept card is renamed when its position changes, so
// names follow the order on screen, not the photo.
void GridCard::setPhoto(PhotoPtr photo, int index)
{
    photo_ = std::move(photo);
    setObjectName(QStringLiteral("grid-card-%1").arg(index));
    refresh();
}

// The order matters at the end: restyle() sets the font, and elideName() then measures the name
// with it. update() is needed because the frame drawn in paintEvent() depends on the library's
// selection, which no child widget shows.
void GridCard::refresh()
{
    if (!photo_)
        return;
    const Photo &photo = *photo_;
    picture_->setSource(photo.path, photo.revision);
    const QualityIssues blocking = controller_.quality().blocking(photo);
    held_->setIssues(blocking);
    held_->setVisible(!blocking.empty());
    // Visibility and picture come from the same uploadGlyph() answer: here a missing glyph hides
    // the icon, and restyle() then leaves its pixmap alone.
    upload_->setVisible(uploadGlyph(controller_.drive().stateOf(photo.path)).has_value());
    mark_->setVisible(photo.marked);
    // The card tells edits apart only by the adjustments; an erased source alone shows on the tile.
    edited_->setVisible(photo.isEdited());
    // The QString constructor repeats the character, so a rating of 3 gives three stars.
    rating_->setText(photo.rating > 0 ? QString(photo.rating, QChar(0x2605)) : l10n::tr(QStringLiteral("Not rated")));
    restyle();
    elideName();
    update();
}

// Called from refresh() and whenever the card is resized. It starts from the full file name each
// time, so a card that grows again gets back the letters it had lost; the tooltip keeps the whole
// name.
void GridCard::elideName()
{
    if (!photo_ || !name_)
        return;
    const QString full = QFileInfo(photo_->path).fileName();
    name_->setToolTip(full);
    name_->setText(name_->fontMetrics().elidedText(full, Qt::ElideRight, qMax(0, name_->width())));
}

void GridCard::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // rating_ is the last label the constructor makes, so once it is set the others exist too.
    // restyling_ ends the loop in which applying a style raises a StyleChange and calls this
    // again.
    if (restyling_ || !theme || !photo_ || !rating_)
        return;
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    TextStyle name = theme->text.labelLarge;
    name.color = colors.text;
    applyTextStyle(*name_, name);
    TextStyle rating = theme->text.bodySmall;
    rating.color = photo_->rating > 0 ? colors.warn : colors.textMuted;
    applyTextStyle(*rating_, rating);
    // Passed on so that the icons are rendered for the screen's pixel density; they are drawn
    // again at the next restyle.
    const qreal ratio = devicePixelRatioF();
    if (const std::optional<char32_t> glyph = uploadGlyph(controller_.drive().stateOf(photo_->path)))
        upload_->setPixmap(Glyph::pixmap(*glyph, kRowIcon, colors.textMuted, ratio));
    mark_->setPixmap(Glyph::pixmap(kMarkGlyph, kRowIcon, colors.accent, ratio));
    edited_->setPixmap(Glyph::pixmap(kEditedGlyph, kRowIcon, colors.accent, ratio));
    restyling_ = false;
}

void GridCard::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme || !photo_)
        return;
    // Compared by path on every paint, so a change of selection shows at the card's next repaint.
    const bool selected = controller_.library().selectedPath() == photo_->path;
    const qreal border = selected ? 2 : 1;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected ? theme->colors.accent : theme->colors.line, border));
    painter.setBrush(theme->colors.surface);
    // A pen is centred on the path it draws, so the rectangle is drawn in by half its width: 1 for
    // the selected border of 2, 0.5 for the plain border of 1. Without this the outer half would
    // be clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 4, 4);
}

void GridCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && photo_) {
        event->accept();
        controller_.library().select(photo_->path);
        return;
    }
    QFrame::mousePressEvent(event);
}

// Qt delivers an ordinary press before the double click, so the photo has already been selected
// through mousePressEvent() when opened is emitted.
void GridCard::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && photo_) {
        event->accept();
        emit opened(photo_->path);
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void GridCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    elideName();
}

void GridCard::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

// The header and hint sit in a layout, but the cards do not: they are children of sheet_, placed
// by layoutCards(). The closing refresh() creates the first cards and fills in the texts.
ProjectsGrid::ProjectsGrid(AppController &controller, std::function<void(const QString &)> open,
                           std::function<FilePicker &()> picker, QWidget *parent)
    : QWidget(parent), controller_(controller), open_(std::move(open)), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("projects-grid"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(kMargin, kMargin, kMargin, 0);
    header->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("grid-title"));
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("grid-counts"));
    titles->addWidget(title_);
    titles->addWidget(counts_);
    header->addLayout(titles, 1);
    heldChip_ = new QPushButton(this);
    heldChip_->setObjectName(QStringLiteral("held-filter"));
    heldChip_->setCheckable(true);
    heldChip_->setCursor(Qt::PointingHandCursor);
    // clicked carries the new checked state and is emitted for user clicks, not for setChecked(),
    // so refresh() can set the chip without coming back here.
    connect(heldChip_, &QPushButton::clicked, this, &ProjectsGrid::setHeldOnly);
    openFolder_ = new QPushButton(this);
    openFolder_->setObjectName(QStringLiteral("grid-open-folder"));
    openFolder_->setCursor(Qt::PointingHandCursor);
    // The returned task is not awaited; openAnotherFolder() catches and logs standard exceptions
    // itself, as nobody here would receive them.
    connect(openFolder_, &QPushButton::clicked, this, [this] { openAnotherFolder(); });
    header->addWidget(heldChip_, 0, Qt::AlignVCenter);
    header->addWidget(openFolder_, 0, Qt::AlignVCenter);
    page->addLayout(header);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("grid-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // layoutCards() sets the sheet's size itself, so the scroll area must not resize it.
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet_ = new QWidget;
    sheet_->setObjectName(QStringLiteral("grid-cards"));
    scroll_->setWidget(sheet_);
    // The cards follow the viewport, which narrows when the scroll bar comes.
    scroll_->viewport()->installEventFilter(this);
    page->addWidget(scroll_, 1);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("grid-hint"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setContentsMargins(kMargin, 8, kMargin, 12);
    page->addWidget(hint_);

    connect(&controller_.library(), &Library::changed, this, &ProjectsGrid::refresh);
    connect(&controller_.drive(), &DriveUploader::changed, this, &ProjectsGrid::refresh);
    connect(&controller_.quality(), &QualityFilter::changed, this, &ProjectsGrid::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ProjectsGrid::refresh);
    refresh();
}

void ProjectsGrid::setHeldOnly(bool on)
{
    if (on == heldOnly_)
        return;
    heldOnly_ = on;
    refresh();
}

// Rebuilds everything shown from the library and the filters, so it can be called after any change
// and in any number. Cards are matched to the new list rather than made afresh, and restyle() and
// layoutCards() follow once the new card list is in place.
void ProjectsGrid::refresh()
{
    const Library &library = controller_.library();
    const QualityFilter &quality = controller_.quality();
    const QList<PhotoPtr> held = controller_.heldBack();
    // With nothing held the chip is hidden, so a filter left on would show an empty grid that the
    // user could not switch back.
    if (held.isEmpty())
        heldOnly_ = false;
    shown_.clear();
    // Keeps the library's order, which becomes the order of the cards.
    for (const PhotoPtr &photo : library.visible())
        if (!heldOnly_ || quality.holds(*photo))
            shown_.append(photo);

    const std::optional<QString> &root = library.root();
    title_->setText(root ? QFileInfo(*root).fileName() : l10n::tr(QStringLiteral("No folder")));
    qsizetype edited = 0;
    qsizetype marked = 0;
    // Counted over shown_, so the figures follow the held-back filter, while the number on the
    // chip counts all held photos.
    for (const PhotoPtr &photo : std::as_const(shown_)) {
        edited += photo->isEdited() ? 1 : 0;
        marked += photo->marked ? 1 : 0;
    }
    counts_->setText(l10n::tr(QStringLiteral("{n} photos · {edited} edited · {marked} marked"),
                              {{QStringLiteral("n"), QString::number(shown_.size())},
                               {QStringLiteral("edited"), QString::number(edited)},
                               {QStringLiteral("marked"), QString::number(marked)}}));
    heldChip_->setVisible(!held.isEmpty());
    heldChip_->setText(
        l10n::tr(QStringLiteral("Held back · {n}"), {{QStringLiteral("n"), QString::number(held.size())}}));
    heldChip_->setToolTip(l10n::tr(QStringLiteral("Shots kept off Drive by Skip bad shots")));
    {
        // heldOnly_ may have been reset above, so the chip is brought into line with it. The
        // blocker silences the chip's signals until the end of this block.
        const QSignalBlocker quiet(heldChip_);
        heldChip_->setChecked(heldOnly_);
    }
    openFolder_->setText(l10n::tr(QStringLiteral("Open another folder…")));
    hint_->setText(l10n::tr(QStringLiteral("Double-click a photo to retouch it.")));

    // The cards of photos still shown are kept, so their pictures stay on screen.
    QList<GridCard *> unused = cards_;
    QList<GridCard *> cards;
    // Takes a matching card out of unused for each photo, so no card serves two photos. With old
    // cards A, B, C and photos B, C, D, the cards B and C are kept, D is made and A is left over.
    // The match compares the PhotoPtr and not the path, so a photo that is now another object
    // under the same path gets a new card.
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        GridCard *card = nullptr;
        for (qsizetype j = 0; j < unused.size() && !card; ++j)
            if (unused[j]->photo() == shown_[i])
                card = unused.takeAt(j);
        if (!card) {
            card = new GridCard(controller_, shown_[i], sheet_);
            connect(card, &GridCard::opened, this, [this](const QString &path) {
                if (open_)
                    open_(path);
            });
            // Qt does not show a child that is added to an already visible parent, so a new card
            // needs this call.
            card->show();
        }
        // Kept cards are updated too, as their rating, marks, upload state or position may have
        // changed.
        card->setPhoto(shown_[i], int(i));
        cards << card;
    }
    // What is left belongs to photos no longer shown. These cards are deleted at once, and cards_
    // is replaced before the layout walks through it.
    qDeleteAll(unused);
    cards_ = cards;
    restyle();
    layoutCards();
}

void ProjectsGrid::layoutCards()
{
    if (!sheet_)
        return;
    const int viewport = scroll_->viewport()->width();
    const int available = qMax(1, viewport - 2 * kMargin);
    // Rounding up gives the fewest columns whose cards stay within kMaxCardWidth. For example,
    // with a spacing of 10 and a maximum of 200, an available width of 620 gives 630 / 210 = 3
    // columns of 200, while 630 gives 640 / 210, rounded up to 4, with (630 - 30) / 4 = 150 each.
    const int columns = qMax(1, int(std::ceil(double(available + kSpacing) / (kMaxCardWidth + kSpacing))));
    // Kept as a fraction: each position below is rounded from the exact value, so rounding errors
    // do not add up across a row or down the grid.
    const double width = double(available - kSpacing * (columns - 1)) / columns;
    const double height = width / kAspect;
    // Integer division rounded up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows, and no cards
    // give 0.
    const int rows = int((cards_.size() + columns - 1) / columns);
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        const int x = kMargin + qRound(column * (width + kSpacing));
        const int y = kSpacing + qRound(row * (height + kSpacing));
        cards_[i]->setGeometry(x, y, qRound(width), qRound(height));
    }
    // One gap above the first row and one after every row, the last included, so the bottom row
    // does not touch the edge.
    const int total = rows == 0 ? 0 : kSpacing + qRound(rows * (height + kSpacing));
    // A new height can bring or remove the scroll bar and so change the viewport's width;
    // eventFilter() then runs the layout again.
    sheet_->resize(viewport, total);
}

// Waits twice, for the chooser and for the folder to open, and the grid may be destroyed
// meanwhile. After the first wait the code therefore uses locals alone and no members.
QCoro::Task<> ProjectsGrid::openAnotherFolder()
{
    if (!picker_)
        co_return;
    const QPointer<ProjectsGrid> self(this);
    // The controller too may be gone by the time the chooser closes, so it is held weakly and
    // tested before the folder is opened.
    const QPointer<AppController> controller(&controller_);
    std::optional<QString> folder;
    try {
        // Named tasks: g++ 12 destroys a temporary inside a co_await expression twice.
        QCoro::Task<std::optional<QString>> picking = pickFolder(picker_());
        folder = co_await std::move(picking);
    } catch (const std::exception &error) {
        qCWarning(lcHome).noquote() << "folder chooser failed:" << errorText(error);
        co_return;
    }
    // No folder means nothing was chosen, and the grid keeps showing the present one. After a
    // successful opening no refresh is called here, as the grid listens to the library's changed
    // signal.
    if (!folder || !controller)
        co_return;
    try {
        QCoro::Task<> opening = controller->openFolder(*folder);
        co_await std::move(opening);
    } catch (const std::exception &error) {
        qCWarning(lcHome).noquote() << "could not open" << *folder << ":" << errorText(error);
    }
}

void ProjectsGrid::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // hint_ is the last widget the constructor makes, so this check covers the others. The flag
    // stops the loop through changeEvent() that the style changes below would start.
    if (restyling_ || !theme || !hint_)
        return;
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    TextStyle title = theme->text.titleLarge;
    title.size = 18;
    title.weight = 700;
    title.color = colors.text;
    applyTextStyle(*title_, title);
    TextStyle muted = theme->text.bodyMedium;
    muted.color = colors.textMuted;
    applyTextStyle(*counts_, muted);
    applyTextStyle(*hint_, muted);
    heldChip_->setIcon(Glyph::icon(kWarningGlyph, kChipIcon, colors.warn));
    openFolder_->setIcon(Glyph::icon(kFolderGlyph, kChipIcon, colors.text));
    const QString chip =
        QStringLiteral("QPushButton#held-filter { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                       " padding: 0px 12px; }"
                       "QPushButton#held-filter:checked { background: %4; border-color: %5; }")
            .arg(colors.panel.name(), colors.text.name(), colors.line.name(), colors.accentSoft.name(),
                 colors.accent.name());
    // refresh() comes here on every library change, and setting a style sheet makes Qt restyle the
    // widget even when the text is the same. The comparison limits that to real changes of the
    // theme's colours.
    if (heldChip_->styleSheet() != chip)
        heldChip_->setStyleSheet(chip);
    const QString canvas = QStringLiteral("QWidget#grid-cards, QScrollArea#grid-scroll { background: transparent; }");
    if (sheet_->styleSheet() != canvas)
        sheet_->setStyleSheet(canvas);
    scroll_->viewport()->setAutoFillBackground(false);
    restyling_ = false;
}

void ProjectsGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCards();
}

// Catches width changes of the viewport that leave the grid's own size alone, such as a scroll bar
// appearing, which resizeEvent() does not see. The event is then passed to the base class, so the
// viewport still handles it.
bool ProjectsGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize)
        layoutCards();
    return QWidget::eventFilter(watched, event);
}

// ParentChange matters as well as StyleChange, because the theme is looked up from this widget and
// a new parent can bring a different one.
void ProjectsGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

} // namespace lumivare::ui
