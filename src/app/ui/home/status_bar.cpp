/*
 * Shows the state of the selected photo and the library's view settings in one row, and turns
 * clicks on that row into changes of the library or the home state. The constructor builds the
 * widgets once; refresh then rereads the library and the home state and updates those same
 * widgets, and ends in restyle, which draws what depends on the theme. Library and language
 * changes lead to refresh, while style, palette and parent changes lead straight to restyle. Each
 * menu works by index into a constant array, so the array that names the entries must also be the
 * one that decodes the choice.
 */
#include "ui/home/status_bar.h"

#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/home/home_state.h"
#include "ui/home/status_controls.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <array>

namespace lumivare::ui {

namespace {

constexpr char32_t kStarGlyph = 0xE838;        // star
constexpr char32_t kStarOutlineGlyph = 0xE83A; // star_border
constexpr char32_t kMarkedGlyph = 0xE866;      // bookmark
constexpr char32_t kUnmarkedGlyph = 0xE867;    // bookmark_border
constexpr char32_t kSortGlyph = 0xE164;        // sort
constexpr char32_t kFilterGlyph = 0xE152;      // filter_list
constexpr char32_t kViewGlyph = 0xE8F3;        // view_carousel
constexpr char32_t kCompareGlyph = 0xE3B9;     // compare
constexpr int kGap = 12;
constexpr int kTagPixelSize = 10;

// The order is the menu's order, and the first value counts as the default: refreshMenu shows the
// View button as active for an index other than 0, so here for small and hidden.
constexpr std::array<FilmstripSize, 3> kFilmstripSizes = {FilmstripSize::large, FilmstripSize::small,
                                                          FilmstripSize::hidden};

// The text is translated at each call, not stored, so a refresh after a language change yields the
// new wording.
QString filmstripSizeLabel(FilmstripSize size)
{
    switch (size) {
    case FilmstripSize::large:
        return l10n::tr(QStringLiteral("Large thumbnails"));
    case FilmstripSize::small:
        return l10n::tr(QStringLiteral("Small thumbnails"));
    case FilmstripSize::hidden:
        return l10n::tr(QStringLiteral("Hide filmstrip"));
    }
    return {};
}

// Builds the menu texts in array order, so text i belongs to values[i] and an entry's index can be
// used directly on the array.
template <typename Value, size_t N, typename Label>
std::vector<QString> labels(const std::array<Value, N> &values, Label label)
{
    std::vector<QString> texts;
    for (const Value value : values)
        texts.push_back(label(value));
    return texts;
}

// A value that is not in the array gives 0, the same as the first entry, so the menu then ticks
// its first entry and its button is not active.
template <typename Value, size_t N>
int indexOf(const std::array<Value, N> &values, Value value)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    return 0;
}

// The format's small tag: its label in 10-point bold letters in a thin rounded outline.
QPixmap formatTag(const QString &label, const QColor &colour, qreal devicePixelRatio)
{
    QFont font;
    font.setPixelSize(kTagPixelSize);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The size is in logical pixels: a label 20 wide in a font 12 high gives 28 by 14, which
    // leaves 4 on each side of the text and 1 above and below.
    const QSize size(metrics.horizontalAdvance(label) + 8, metrics.height() + 2);
    // The pixmap holds device pixels, 56 by 28 for that tag at a ratio of 2. Its ratio has to be
    // set before the painter opens on it, so that the drawing below can go on in logical units.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    // A pen 1 wide is centred on its path, so the half-pixel offset puts the outline on whole
    // pixels and keeps it inside the picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, label);
    return picture;
}

} // namespace

// The controller and the state are held by reference and must outlive the bar. An empty redraw is
// allowed: the bar then refreshes itself. In the compact form name_ stays null, and a fixed gap
// takes the place of the stretch before the menus.
HomeStatusBar::HomeStatusBar(AppController &controller, HomeState &state, std::function<void()> redraw, bool compact,
                             QWidget *parent)
    : QWidget(parent), controller_(controller), state_(state), redraw_(std::move(redraw)), compact_(compact)
{
    setObjectName(QStringLiteral("status-bar"));
    setFixedHeight(kHeight);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("status-row"));
    auto *items = new QHBoxLayout(row);
    items->setContentsMargins(kPadding, 0, kPadding, 0);
    items->setSpacing(4);

    position_ = new QLabel(row);
    position_->setObjectName(QStringLiteral("status-position"));
    items->addWidget(position_);
    items->addSpacing(8);
    if (!compact_) {
        name_ = new QLabel(row);
        name_->setObjectName(QStringLiteral("status-name"));
        name_->setMaximumWidth(kNameWidth);
        name_->setTextFormat(Qt::PlainText);
        items->addWidget(name_);
        items->addSpacing(8);
    }
    Library &library = controller_.library();
    for (int n = 1; n <= 5; ++n) {
        auto *star = new QToolButton(row);
        star->setObjectName(QStringLiteral("status-star-%1").arg(n));
        star->setAutoRaise(true);
        star->setCursor(Qt::PointingHandCursor);
        star->setIconSize(QSize(kStarIcon, kStarIcon));
        star->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
        // The selection is looked up at the click, not when the star is made, so the rating goes
        // to the photo selected at that moment; with none selected the click does nothing. n is
        // captured by value because the loop variable is gone by then.
        connect(star, &QToolButton::clicked, this, [this, n, &library] {
            if (const PhotoPtr photo = library.selected())
                library.setRating(*photo, n);
        });
        items->addWidget(star);
        stars_ << star;
    }
    separator_ = new QWidget(row);
    separator_->setObjectName(QStringLiteral("status-separator"));
    separator_->setAttribute(Qt::WA_StyledBackground);
    separator_->setFixedSize(1, 18);
    items->addSpacing(4);
    items->addWidget(separator_);
    items->addSpacing(4);
    mark_ = new StatusToolButton(kUnmarkedGlyph, row);
    mark_->setObjectName(QStringLiteral("status-mark"));
    connect(mark_, &QToolButton::clicked, this, [&library] {
        if (const PhotoPtr photo = library.selected())
            library.toggleMark(*photo);
    });
    items->addWidget(mark_);
    if (compact_)
        items->addSpacing(kGap);
    else
        items->addStretch(1);

    // The button starts without a glyph, as refresh gives it a drawn tag through setLeading. The
    // index comes from an entry made out of kPhotoFormats, so it is within that array's range.
    format_ = statusMenu(
        std::nullopt, QStringLiteral("status-menu-format"),
        [&library](int index) { library.setView({.format = kPhotoFormats[size_t(index)]}); }, row);
    sort_ = statusMenu(
        kSortGlyph, QStringLiteral("status-menu-sort"),
        [&library](int index) { library.setView({.sort = kPhotoSorts[size_t(index)]}); }, row);
    filter_ = statusMenu(
        kFilterGlyph, QStringLiteral("status-menu-filter"),
        [&library](int index) { library.setView({.filter = kPhotoFilters[size_t(index)]}); }, row);
    // This choice changes the home state and not the library, so no Library::changed follows from
    // it and the redraw has to be asked for here. Index 2, for example, stores
    // FilmstripSize::hidden.
    view_ = statusMenu(
        kViewGlyph, QStringLiteral("status-menu-view"),
        [this](int index) {
            state_.filmstrip = kFilmstripSizes[size_t(index)];
            // With a callback, the bar leaves its own update to whatever the callback does;
            // without one it refreshes itself, which is enough to move the tick and the active
            // colour.
            redraw_ ? redraw_() : refresh();
        },
        row);
    compare_ = new StatusToolButton(kCompareGlyph, row);
    compare_->setObjectName(QStringLiteral("status-compare"));
    connect(compare_, &QToolButton::clicked, this, [this] {
        state_.compare = !state_.compare;
        redraw_ ? redraw_() : refresh();
    });
    for (QWidget *item : std::initializer_list<QWidget *>{format_, sort_, filter_, view_, compare_})
        items->addWidget(item);

    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    // The row keeps its natural width and the bar scrolls along it when it is narrower; it never
    // holds the window wider than it is.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("status-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The row grows with the viewport, which gives the stretch of the wide form room to push the
    // menus to the right. It does not shrink below its minimum size, and what is then left over
    // can be scrolled.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the row, which was made without a parent. The row's
    // layout is already in place, as setWidget requires.
    scroll_->setWidget(row);
    // With both scroll bars hidden the wheel is the way to scroll the row, and eventFilter turns
    // vertical turns into sideways movement.
    scroll_->viewport()->installEventFilter(this);
    bar->addWidget(scroll_);
    connect(&library, &Library::changed, this, &HomeStatusBar::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &HomeStatusBar::refresh);
    // This has to come last, because refresh touches every widget made above, scroll_ included.
    refresh();
}

// Safe to repeat at any time after construction, as it derives everything from the current library
// and state and keeps nothing from the previous run. The stars' icons are not set here: the fill
// is noted as a property and restyle draws it.
void HomeStatusBar::refresh()
{
    Library &library = controller_.library();
    const QList<PhotoPtr> visible = library.visible();
    const PhotoPtr photo = library.selected();
    // Positions count from 1, and 0 means that nothing is selected or that the selected photo is
    // not among the visible ones. The third of 12 photos reads "3 / 12"; a selected photo that the
    // filter hides reads "0 / 12".
    int position = 0;
    if (photo)
        for (qsizetype i = 0; i < visible.size(); ++i)
            if (visible[i]->path == photo->path)
                position = int(i) + 1;
    position_->setText(QStringLiteral("%1 / %2").arg(position).arg(visible.size()));

    if (name_) {
        name_->setVisible(bool(photo));
        if (photo) {
            // The middle is cut out so that the start and the extension of the file name stay
            // readable. The full name goes into the tooltip only when something was cut; otherwise
            // the tooltip is cleared, as it may hold the previous photo's name.
            const QString elided = name_->fontMetrics().elidedText(photo->fileName(), Qt::ElideMiddle, kNameWidth);
            name_->setText(elided);
            name_->setToolTip(elided == photo->fileName() ? QString() : photo->fileName());
        }
    }
    for (qsizetype i = 0; i < stars_.size(); ++i) {
        QToolButton *star = stars_[i];
        const int n = int(i) + 1;
        star->setVisible(bool(photo));
        star->setToolTip(
            n == 1 ? l10n::tr(QStringLiteral("1 star (1)"))
                   : l10n::tr(QStringLiteral("{n} stars ({n})"), {{QStringLiteral("n"), QString::number(n)}}));
        // A rating of 3 fills stars 1 to 3 and leaves 4 and 5 as outlines. Without a photo the
        // value is false and the stars are hidden as well.
        star->setProperty("filled", photo && photo->rating >= n);
    }
    separator_->setVisible(bool(photo));
    mark_->setVisible(bool(photo));
    const bool marked = photo && photo->marked;
    mark_->setLabel(marked ? l10n::tr(QStringLiteral("Marked")) : l10n::tr(QStringLiteral("Mark")));
    mark_->setGlyph(marked ? kMarkedGlyph : kUnmarkedGlyph);
    mark_->setActive(marked);

    const QString formatLabel = photoFormatLabel(library.format());
    // The label is captured by value because the button keeps this function and runs it again
    // whenever its colour or style changes, long after refresh has returned.
    format_->setLeading(
        [formatLabel](const QColor &colour, qreal ratio) { return formatTag(formatLabel, colour, ratio); });
    refreshMenu(*format_, l10n::tr(QStringLiteral("Format")), labels(kPhotoFormats, photoFormatLabel),
                indexOf(kPhotoFormats, library.format()));
    refreshMenu(*sort_, l10n::tr(QStringLiteral("Sort")), labels(kPhotoSorts, photoSortLabel),
                indexOf(kPhotoSorts, library.sort()));
    refreshMenu(*filter_, l10n::tr(QStringLiteral("Filter")), labels(kPhotoFilters, photoFilterLabel),
                indexOf(kPhotoFilters, library.filter()));
    // Unlike the three menus above, this one takes its current value from the home state.
    refreshMenu(*view_, l10n::tr(QStringLiteral("View")), labels(kFilmstripSizes, filmstripSizeLabel),
                indexOf(kFilmstripSizes, state_.filmstrip));
    compare_->setLabel(l10n::tr(QStringLiteral("Compare")));
    compare_->setActive(state_.compare);
    // Needed even when the theme is unchanged, since the stars' "filled" properties may have just
    // changed.
    restyle();
}

// Does nothing while no theme can be found, for instance before the bar has its place in a window;
// the ParentChange event brings it back later.
void HomeStatusBar::restyle()
{
    // Setting the style sheet below sends a StyleChange to this widget, and changeEvent answers
    // that with restyle. The flag stops that inner call, which would otherwise recurse.
    if (restyling_ || !StudioTheme::find(this))
        return;
    restyling_ = true;
    const StudioColors &colors = StudioTheme::colors(this);
    for (QToolButton *star : stars_) {
        const bool filled = star->property("filled").toBool();
        const char32_t glyph = filled ? kStarGlyph : kStarOutlineGlyph;
        star->setIcon(Glyph::icon(glyph, kStarIcon, filled ? colors.warn : colors.textMuted));
    }
    const QString sheet = QStringLiteral("QLabel#status-position, QLabel#status-name { color: %1; font-size: 12px; }"
                                         "QWidget#status-separator { background: %2; }"
                                         "QScrollArea#status-scroll, QWidget#status-row { background: transparent; }")
                              .arg(colors.textMuted.name(), colors.line.name());
    // Setting a style sheet makes Qt polish the widget and its children again, so an equal one is
    // skipped; refresh runs this on each library change.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    scroll_->viewport()->setAutoFillBackground(false);
    restyling_ = false;
}

void HomeStatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

bool HomeStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A sideways movement wins when there is one, as on a touchpad; otherwise the vertical one
        // of an ordinary wheel is used.
        const int delta = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
        QScrollBar *bar = scroll_->horizontalScrollBar();
        // Turning the wheel towards the user gives a negative delta, so -120 moves the row on by
        // 120. The scroll bar clamps the value to its range, so a row that fits stays where it is.
        bar->setValue(bar->value() - delta);
        // The event ends here, so the viewport does not handle the same turn a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivare::ui
