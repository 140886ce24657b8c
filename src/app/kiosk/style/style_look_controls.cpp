/*
 * Lets the user pick a look from a grid of tiles and tune it with sliders on two tabbed pages.
 * Clicks and slider moves go straight to the host's BoothStyle and change no widget state here.
 * The way back is refresh, which reads the booth's style and updates tiles, sliders, texts and
 * colours; it needs the pages that the constructor builds. Tile sizes follow the scroll viewport
 * through an event filter.
 */
#include "kiosk/style/style_look_controls.h"

#include "booth/style/booth_style.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/style/style_look_tile.h"
#include "kiosk/style/style_slider.h"
#include "kiosk/style/style_views_host.h"
#include "l10n/tr.h"
#include "presets/preset_store.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr int kTabHeight = 48;
constexpr int kTileGap = 10;
constexpr int kSuggestionHeight = 30;
constexpr int kStrengthSteps = 20;
constexpr int kToneSteps = 40;
constexpr int kBeautySteps = 1000;
constexpr double kContrastScale = 0.5;
constexpr double kSuggestionMargin = 0.01;

} // namespace

StyleTab::StyleTab(const QString &key, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(key);
    setCheckable(true);
    // Exclusive among buttons with the same parent, which the two tabs get from the row layout. It
    // also keeps a click on the checked tab from unchecking it.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kTabHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize StyleTab::sizeHint() const
{
    return {120, kTabHeight};
}

void StyleTab::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is 2 wide and centred on the box's edge, so an inset of 1 keeps its outer half
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = box.height() / 2;
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.text);
    } else {
        painter.setPen(QPen(c.line, 2));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, radius, radius);
    ui::TextStyle style = KioskType::bodyStrong(this);
    style.size = 17;
    const QFont font = style.font();
    painter.setFont(font);
    painter.setPen(isChecked() ? c.surface : c.text);
    const QRectF line = box.adjusted(12, 0, -12, 0);
    painter.drawText(line, Qt::AlignCenter, QFontMetricsF(font).elidedText(text(), Qt::ElideRight, line.width() + 0.5));
}

StyleTextButton::StyleTextButton(const QString &key, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize StyleTextButton::sizeHint() const
{
    // Measured with the widget's present font, so a font change has to be followed by
    // updateGeometry, as refresh does.
    return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 4, kSuggestionHeight};
}

void StyleTextButton::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(isEnabled() ? c.text : c.textMuted);
    QFont underlined = font();
    // The underline marks the text as clickable and goes away when the button is disabled.
    underlined.setUnderline(isEnabled());
    painter.setFont(underlined);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(underlined).elidedText(text(), Qt::ElideRight, width()));
}

// The column count is raised to at least 1 because rebuildTiles and sizeTiles divide by it.
StyleLookControls::StyleLookControls(StyleViewsHost &host, ThumbnailCache &small, int columns, StyleWithLook withLook,
                                     QWidget *parent)
    : QWidget(parent), host_(host), small_(small), columns_(std::max(1, columns)), withLook_(std::move(withLook)),
      toneButton_(new StyleTab(QStringLiteral("kiosk-tab-tone"))),
      beautyButton_(new StyleTab(QStringLiteral("kiosk-tab-beauty"))), pages_(new QStackedWidget)
{
    setObjectName(QStringLiteral("kiosk-look-controls"));
    toneButton_->setText(l10n::tr(QStringLiteral("Colour tone")));
    beautyButton_->setText(l10n::tr(QStringLiteral("Beauty")));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    tabs->addWidget(toneButton_, 1);
    tabs->addWidget(beautyButton_, 1);
    column->addLayout(tabs);
    column->addWidget(pages_, 1);
    // The order matters: showTab and beautyShown take index 0 for the tone page and 1 for the
    // beauty page.
    pages_->addWidget(toneTab());
    pages_->addWidget(beautyTab());

    connect(toneButton_, &QAbstractButton::clicked, this, [this] { showTab(false); });
    connect(beautyButton_, &QAbstractButton::clicked, this, [this] { showTab(true); });
    showTab(false);
}

bool StyleLookControls::beautyShown() const
{
    return pages_->currentIndex() == 1;
}

void StyleLookControls::showTab(bool beauty)
{
    toneButton_->setChecked(!beauty);
    beautyButton_->setChecked(beauty);
    pages_->setCurrentIndex(beauty ? 1 : 0);
}

QWidget *StyleLookControls::toneTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("kiosk-look-grid"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The grid lies on the page, not on a field of its own.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    grid_ = new QWidget;
    grid_->setAutoFillBackground(false);
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(kTileGap);
    gridLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(grid_);
    // Tiles have fixed sizes and do not follow the grid by themselves, so a resize of the viewport
    // has to call sizeTiles.
    scroll->viewport()->installEventFilter(this);
    column->addWidget(scroll, 1);

    auto *divider = new QFrame;
    divider->setObjectName(QStringLiteral("kiosk-look-divider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    column->addSpacing(6);
    column->addWidget(divider);
    column->addSpacing(6);

    // The lambdas below hold the booth by reference, so it must stay alive as long as these
    // controls can send signals.
    BoothStyle &booth = host_.booth();
    strength_ =
        new StyleSlider(QStringLiteral("kiosk-look-strength"), l10n::tr(QStringLiteral("Strength")), 0, kStrengthSteps);
    // The pairing used for every slider here: previewed goes to a preview call and committed to
    // the matching set call.
    connect(strength_, &StyleSlider::previewed, this, [&booth](double v) { booth.previewLookStrength(v); });
    connect(strength_, &StyleSlider::committed, this, [&booth](double v) { booth.setLookStrength(v); });
    column->addWidget(strength_);

    // The button sits in a holder of fixed height. When refresh hides it, the holder keeps its
    // place and the sliders below do not jump.
    auto *suggestion = new QWidget;
    suggestion->setObjectName(QStringLiteral("kiosk-look-suggestion"));
    suggestion->setFixedHeight(kSuggestionHeight);
    auto *row = new QHBoxLayout(suggestion);
    row->setContentsMargins(0, 0, 0, 0);
    auto *button = new StyleTextButton(QStringLiteral("kiosk-look-suggested"));
    button->setFixedHeight(kSuggestionHeight);
    connect(button, &QAbstractButton::clicked, this, [&booth] { booth.setLookStrength(booth.suggestedStrength()); });
    row->addWidget(button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    suggested_ = button;
    column->addWidget(suggestion);

    exposure_ =
        new StyleSlider(QStringLiteral("kiosk-tone-exposure"), l10n::tr(QStringLiteral("Brightness")), -1, kToneSteps);
    // Each tone slider passes a number for its own value and nullopt for the other, so moving one
    // does not send a stale value for the other.
    connect(exposure_, &StyleSlider::previewed, this, [&booth](double v) { booth.previewTone(v, std::nullopt); });
    connect(exposure_, &StyleSlider::committed, this, [&booth](double v) { booth.setTone(v, std::nullopt); });
    column->addWidget(exposure_);
    contrast_ =
        new StyleSlider(QStringLiteral("kiosk-tone-contrast"), l10n::tr(QStringLiteral("Contrast")), -1, kToneSteps);
    // The slider runs over twice the stored range: 0.6 on the slider is stored as 0.3, and refresh
    // divides by the same factor to show 0.6 again. Both signals and refresh must use one scale or
    // the slider would jump after a move.
    connect(contrast_, &StyleSlider::previewed, this,
            [&booth](double v) { booth.previewTone(std::nullopt, v * kContrastScale); });
    connect(contrast_, &StyleSlider::committed, this,
            [&booth](double v) { booth.setTone(std::nullopt, v * kContrastScale); });
    column->addWidget(contrast_);

    return page;
}

QWidget *StyleLookControls::beautyTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    BoothStyle &booth = host_.booth();
    for (const KioskBeauty &control : KioskBeauty::all()) {
        const QString key = control.id == QStringLiteral("skinSmooth") ? QStringLiteral("kiosk-skin")
                                                                       : QStringLiteral("kiosk-beauty-") + control.id;
        auto *slider = new StyleSlider(key, control.shownLabel(), 0, kBeautySteps);
        const QString id = control.id;
        connect(slider, &StyleSlider::previewed, this, [&booth, id](double v) { booth.previewBeauty(id, v); });
        connect(slider, &StyleSlider::committed, this, [&booth, id](double v) { booth.setBeauty(id, v); });
        column->addWidget(slider);
        // Kept in the order of KioskBeauty::all(), because refresh pairs sliders with controls by
        // index alone.
        beauty_.append(slider);
    }
    column->addSpacing(8);
    for (const QString &text : {QStringLiteral("Applies to every photo you take, and to every face in group photos."),
                                QStringLiteral("Hold the big photo to compare with the original.")}) {
        auto *note = new QLabel(l10n::tr(text));
        note->setWordWrap(true);
        column->addWidget(note);
        notes_.append(note);
    }
    column->addStretch(1);
    return page;
}

QString StyleLookControls::nameOf(const QString &id) const
{
    if (id.isEmpty())
        return l10n::tr(QStringLiteral("Original"));
    // An id the store does not have is shown as it stands, so a tile still gets a caption.
    const std::optional<Preset> look = host_.presets().byId(id);
    return look ? look->name() : id;
}

void StyleLookControls::rebuildTiles(const QStringList &offered)
{
    // Remembered so that refresh can tell an unchanged offer and keep the tiles.
    offered_ = offered;
    // Deleting a widget also takes it out of its layout, so the grid is empty before the new tiles
    // go in.
    qDeleteAll(tiles_);
    tiles_.clear();
    BoothStyle &booth = host_.booth();
    for (int i = 0; i < offered.size(); ++i) {
        const QString id = offered[i];
        auto *tile = new StyleLookTile(id, nameOf(id), small_, grid_);
        connect(tile, &QAbstractButton::clicked, this, [&booth, id] { booth.chooseLook(id); });
        // Filled row by row: with 5 columns the tile at index 7 goes to row 1, column 2.
        gridLayout_->addWidget(tile, i / columns_, i % columns_);
        tiles_.append(tile);
    }
    // New tiles have no size yet, and no resize event need follow, so they are sized at once.
    sizeTiles();
}

void StyleLookControls::sizeTiles()
{
    if (!grid_)
        return;
    // Inside the scroll area the grid's parent is the viewport. Its width is used because the
    // grid's own width depends on the tiles being sized.
    const int available = grid_->parentWidget() ? grid_->parentWidget()->width() : grid_->width();
    // The gaps between columns come off first: 470 wide with 5 columns gives (470 - 4 * 10) / 5 =
    // 86. Integer division drops the remainder, so a row never overruns the width unless the
    // minimum of 24 applies.
    const int width = std::max(24, (available - (columns_ - 1) * kTileGap) / columns_);
    const int height = int(std::lround(width / StyleLookTile::kAspect));
    for (StyleLookTile *tile : tiles_)
        tile->setFixedSize(width, height);
}

bool StyleLookControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        sizeTiles();
    // The filter only watches; the event still goes on to the viewport.
    return QWidget::eventFilter(watched, event);
}

void StyleLookControls::refresh(const QStringList &offered, const PhotoPtr &photo)
{
    // Only a different list of ids rebuilds the grid. Other changes update the existing tiles, so
    // a slider move does not recreate them.
    if (offered != offered_)
        rebuildTiles(offered);
    BoothStyle &booth = host_.booth();
    const KioskStyle &style = booth.style();
    for (StyleLookTile *tile : tiles_) {
        // Set again on each refresh because a name can change, with the store or the language,
        // while its id stays the same.
        tile->setName(nameOf(tile->lookId()));
        tile->setChosen(tile->lookId() == style.lookId);
        // Without a photo the tile gets a null pointer and default adjustments, and withLook_ is
        // not called, as it needs a photo.
        tile->setPhoto(photo.get(), photo ? withLook_(*photo, tile->lookId()) : Adjustments());
    }

    // The empty id is the original, which has no strength: the slider's text becomes a dash and
    // the suggestion is hidden.
    const bool look = !style.lookId.isEmpty();
    strength_->present(
        style.strength,
        look ? QString::number(std::lround(style.strength * 100)) + QLatin1Char('%') : QStringLiteral("–"), look);
    const double suggestion = booth.suggestedStrength();
    suggested_->setVisible(look);
    suggested_->setText(l10n::tr(QStringLiteral("Suggested: {n}%"), {{"n", qlonglong(std::lround(suggestion * 100))}}));
    // Enabled only when a click would change the strength by at least one percent point. The 1e-9
    // allows for a difference of 0.01 that comes out slightly smaller in floating point.
    suggested_->setEnabled(std::abs(style.strength - suggestion) >= kSuggestionMargin - 1e-9);
    exposure_->present(style.exposure, signedText(style.exposure * 100));
    // A stored contrast beyond the slider's reach is shown at its end: 0.7 / 0.5 = 1.4 becomes 1.
    // Only the display is clamped, the style keeps its number.
    const double contrast = std::clamp(style.contrast / kContrastScale, -1.0, 1.0);
    contrast_->present(contrast, signedText(contrast * 100));
    const QList<KioskBeauty> &controls = KioskBeauty::all();
    // Bounded by both lists, so an index is valid in each even if their lengths differ.
    for (int i = 0; i < controls.size() && i < beauty_.size(); ++i) {
        const double amount = style.beautyOf(controls[i].id);
        // Shown as a whole number without a percent sign: 0.456 reads 46.
        beauty_[i]->present(amount, QString::number(std::lround(amount * 100)));
    }

    // Colours of the plain widgets, from the theme in force.
    if (const ui::StudioThemeData *theme = ui::StudioTheme::find(this)) {
        // The palette's Window colour is visible because toneTab made the divider fill its own
        // background.
        if (auto *divider = findChild<QFrame *>(QStringLiteral("kiosk-look-divider"))) {
            QPalette palette = divider->palette();
            palette.setColor(QPalette::Window, theme->colors.line);
            divider->setPalette(palette);
        }
        ui::TextStyle link = KioskType::small(this);
        link.color = theme->colors.text;
        link.weight = 600;
        ui::applyTextStyle(*suggested_, link);
        // The new font can change the text's width, and sizeHint is read again only after this.
        suggested_->updateGeometry();
        for (QLabel *note : notes_)
            ui::applyTextStyle(*note, KioskType::small(this));
        // The rows of a tab share the widest label, so their sliders line up.
        for (const QList<StyleSlider *> &rows : {QList<StyleSlider *>{strength_, exposure_, contrast_}, beauty_}) {
            // Starts again for each tab, so a long beauty label does not shorten the tone sliders.
            int widest = 0;
            for (StyleSlider *row : rows) {
                // Styled before it is measured, because the label's font decides its width.
                row->restyle();
                widest = std::max(widest, row->labelWidthHint());
            }
            // Needs a second pass, as the widest label is known only once all rows are measured:
            // labels of 70, 88 and 64 all become 88.
            for (StyleSlider *row : rows)
                row->setLabelWidth(widest);
        }
    }
}

} // namespace lumivare
