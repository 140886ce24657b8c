/*
 * Lays out an import button beside a sideways scrolling row of tiles, with a label that takes the
 * row's place when no photo is visible. Both a library change and a change of size end in
 * refresh(), which matches the tiles to the visible photos by position and then calls restyle().
 * The order of tiles_ is the order in the row, and refresh() alone adds to or shortens it. Colours
 * come from the theme found above the widget, so styling waits until there is one.
 */
#include "ui/home/filmstrip.h"

#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/home/strip_thumb.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace lumivare::ui {

namespace {

constexpr char32_t kAddPhotoGlyph = 0xE43E; // add_photo_alternate

} // namespace

Filmstrip::Filmstrip(AppController &controller, std::function<void()> pickFiles, bool compact, QWidget *parent)
    : QWidget(parent), controller_(controller), pickFiles_(std::move(pickFiles)), compact_(compact),
      import_(new QToolButton(this)), scroll_(new QScrollArea(this)), list_(new QWidget), none_(new QLabel(this))
{
    setObjectName(QStringLiteral("filmstrip"));
    import_->setObjectName(QStringLiteral("strip-import"));
    import_->setCursor(Qt::PointingHandCursor);
    // An empty pickFiles_ is allowed: the click then does nothing.
    connect(import_, &QToolButton::clicked, this, [this] {
        if (pickFiles_)
            pickFiles_();
    });
    scroll_->setObjectName(QStringLiteral("strip-list"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Wheel events over the tiles reach the viewport and not this widget, so eventFilter() has to
    // watch it there.
    scroll_->viewport()->installEventFilter(this);
    list_->setObjectName(QStringLiteral("strip-tiles"));
    row_ = new QHBoxLayout(list_);
    row_->setSpacing(kSpacing);
    // The stretch stays the last item and keeps a short row of tiles packed to the left; refresh()
    // inserts in front of it.
    row_->addStretch(1);
    // list_ was made without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(list_);
    none_->setObjectName(QStringLiteral("strip-none"));
    none_->setAlignment(Qt::AlignCenter);

    auto *strip = new QHBoxLayout(this);
    strip->setSpacing(kSpacing);
    strip->addWidget(import_, 0, Qt::AlignVCenter);
    strip->addWidget(scroll_, 1);
    strip->addWidget(none_, 1);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &Filmstrip::retranslate);
    connect(&controller_.library(), &Library::changed, this, &Filmstrip::refresh);
    retranslate();
    // size_ already holds large, so this call gets through setSize() only because there are no
    // tiles yet. It sets the first measurements and fills the strip.
    setSize(FilmstripSize::large);
}

int Filmstrip::tileSize(FilmstripSize size, bool compact)
{
    if (size == FilmstripSize::large)
        return compact ? 64 : 104;
    return compact ? 48 : 64;
}

void Filmstrip::setSize(FilmstripSize size)
{
    // True for the constructor's call, and for a later call with the present size while the strip
    // is empty; with tiles there, the same size returns early.
    const bool first = tiles_.isEmpty() && size_ == size;
    if (size_ == size && !first)
        return;
    size_ = size;
    const int tile = tileSize(size, compact_);
    const int inset = margin(compact_);
    // The list's own padding stands at its right, top and bottom; the strip's margin at the left.
    auto *strip = static_cast<QHBoxLayout *>(layout());
    strip->setContentsMargins(inset, 0, 0, 0);
    row_->setContentsMargins(0, inset, inset, inset);
    import_->setFixedSize(tile, tile);
    import_->setIconSize(QSize(tile / 3, tile / 3));
    // The top line takes a point of its own.
    setFixedHeight(tile + 2 * inset + 1);
    // refresh() gives the width only to tiles it creates, so those already in the strip are
    // resized here.
    for (Thumb *thumb : tiles_)
        thumb->setTileWidth(tile);
    refresh();
}

void Filmstrip::refresh()
{
    const QList<PhotoPtr> visible = controller_.library().visible();
    const int tile = tileSize(size_, compact_);
    // Surplus tiles go from the end. Hiding takes them out of view at once, while deleteLater()
    // leaves the object alive until control is back in the event loop, in case one of its own
    // events led here.
    while (tiles_.size() > visible.size()) {
        Thumb *gone = tiles_.takeLast();
        gone->hide();
        gone->deleteLater();
    }
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const int position = int(i) + 1;
        // Tiles are reused in place: going from 3 tiles to 5 photos keeps three and creates
        // positions 4 and 5. A tile that already shows its photo is not given it again.
        if (i < tiles_.size()) {
            if (tiles_[i]->photo() != visible[i])
                tiles_[i]->setPhoto(visible[i], position);
            tiles_[i]->setObjectName(QStringLiteral("strip-tile-%1").arg(position));
            continue;
        }
        auto *thumb = new Thumb(controller_, visible[i], position, tile, list_);
        thumb->setObjectName(QStringLiteral("strip-tile-%1").arg(position));
        // The last index belongs to the stretch, so the new tile lands just before it, after all
        // earlier tiles.
        row_->insertWidget(row_->count() - 1, thumb, 0, Qt::AlignVCenter);
        tiles_ << thumb;
    }
    scroll_->setVisible(!visible.isEmpty());
    none_->setVisible(visible.isEmpty());
    restyle();
}

void Filmstrip::retranslate()
{
    import_->setToolTip(l10n::tr(QStringLiteral("Import photos")));
    import_->setAccessibleName(import_->toolTip());
    none_->setText(l10n::tr(QStringLiteral("No photos match the current filter")));
}

void Filmstrip::restyle()
{
    // Setting the style sheet sends a StyleChange back through changeEvent(); the flag stops that
    // from recursing. Without a theme nothing is done, and a later parent or style change tries
    // again.
    if (restyling_ || !StudioTheme::find(this))
        return;
    restyling_ = true;
    const StudioColors &colors = StudioTheme::colors(this);
    const int tile = tileSize(size_, compact_);
    import_->setIcon(Glyph::icon(kAddPhotoGlyph, tile / 3, colors.textMuted));
    const QString sheet =
        QStringLiteral("QToolButton#strip-import { background: %1; border: 1px dashed %2; border-radius: 8px; }"
                       "QToolButton#strip-import:hover { border-color: %3; }"
                       "QScrollArea#strip-list, QWidget#strip-tiles { background: transparent; }"
                       "QLabel#strip-none { color: %4; font-size: 13px; }")
            .arg(colors.panel.name(), colors.line.name(), colors.accent.name(), colors.textMuted.name());
    // Setting a sheet makes Qt polish the widget and its children again, so an unchanged one is
    // skipped.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    scroll_->viewport()->setAutoFillBackground(false);
    restyling_ = false;
}

void Filmstrip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

bool Filmstrip::eventFilter(QObject *watched, QEvent *event)
{
    // A plain wheel turn moves the strip sideways: it has no other direction.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A sideways delta wins over a vertical one. A notch towards the user is usually -120,
        // which raises the bar's value by 120 and moves the view right; the bar clamps the value
        // at both ends.
        const int delta = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
        QScrollBar *bar = scroll_->horizontalScrollBar();
        bar->setValue(bar->value() - delta);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivare::ui
