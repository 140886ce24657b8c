/*
 * Shows one photo as a filmstrip tile with its badges, stars, position and check box, and has a
 * separate panel for when there is no photo to show. A tile keeps no copy of the library's state:
 * changes in the library, the uploads or the quality filter all call refresh, which rereads them,
 * and then place, which lays out the children by hand. Clicks go the other way, to the library,
 * and come back to the tile as a change. The panel splits its updates in two, texts in retranslate
 * and colours in restyle.
 */
#include "ui/home/strip_thumb.h"

#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "ui/home/cover_picture.h"
#include "ui/home/grid_glyphs.h"
#include "ui/home/held_badge.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kBadgeInset = 3;   // from the top-right corner
constexpr int kBadgeSpacing = 3; // between badges
// refresh multiplies this by 0.75 or 0.9, which gives a box of 15 or 18.
constexpr int kCheckSize = 20;   // before the compact or normal scale
constexpr int kEmptyIcon = 72;
// The alpha runs to 255, and 0.6 times 255 is 153.
const QColor kShade(0, 0, 0, 153);      // black at 60 %
constexpr char32_t kTickGlyph = 0xE5CA; // check

// The same shade as kShade for labels that are coloured by style sheet; the two have to be changed
// together.
QString shadeCss()
{
    return QStringLiteral("rgba(0, 0, 0, 153)");
}

// The tile's check box: a white 1.5 px outline on the picture, filled with the accent and ticked
// when checked. The whole box takes the click.
class TileCheck : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // QCheckBox by itself asks the style where its indicator and label are, and this box draws
    // neither of them.
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent *) override
    {
        const StudioThemeData *theme = StudioTheme::find(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.5 pen lies outside its path, so an inset of 0.75 keeps the outline from
        // being cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(QPen(Qt::white, 1.5));
        // Without a theme a checked box keeps the dark shade, and the tick below falls back to
        // white, so the state can still be seen.
        painter.setBrush(isChecked() && theme ? theme->colors.accent : kShade);
        painter.drawRoundedRect(box, 3, 3);
        if (isChecked())
            Glyph::paint(painter, box.adjusted(2, 2, -2, -2), kTickGlyph,
                         theme ? theme->colors.onAccent : QColor(Qt::white));
    }
};

} // namespace

// Mouse events pass through to the tile underneath, so a click on a badge still selects the photo.
Badge::Badge(char32_t glyph, QWidget *parent) : QWidget(parent), glyph_(glyph)
{
    setFixedSize(kIcon + 2 * kMargin, kIcon + 2 * kMargin);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Badge::setGlyph(char32_t glyph)
{
    if (glyph == glyph_)
        return;
    glyph_ = glyph;
    update();
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShade);
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    Glyph::paint(painter, QRectF(kMargin, kMargin, kIcon, kIcon), glyph_, Qt::white);
}

// check_ is the last child to be made, which is why refresh and place test it before they touch
// the children. The two calls at the end repeat the stored values on purpose: they set the object
// names and the fixed width and do the first refresh.
Thumb::Thumb(AppController &controller, PhotoPtr photo, int position, qreal width, QWidget *parent)
    : QWidget(parent), controller_(controller), photo_(std::move(photo)), position_(position), width_(width)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    picture_ = new CoverPicture(kDecodeWidth, 2, this);
    picture_->setObjectName(QStringLiteral("strip-tile-picture"));
    positionTag_ = new QLabel(this);
    positionTag_->setObjectName(QStringLiteral("strip-tile-position"));
    positionTag_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stars_ = new QLabel(this);
    stars_->setObjectName(QStringLiteral("strip-tile-stars"));
    stars_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badges_ = new QWidget(this);
    badges_->setObjectName(QStringLiteral("strip-tile-badges"));
    badgeRow_ = new QHBoxLayout(badges_);
    badgeRow_->setContentsMargins(0, 0, 0, 0);
    badgeRow_->setSpacing(kBadgeSpacing);
    // The function reads photo_ when it is run, so it opens the sheet for the photo the tile shows
    // by then, even after setPhoto.
    held_ = new HeldBadge(
        {}, [this] { showHeldSheet(this, controller_, photo_); }, badges_);
    // The held badge carries its own 4 margin; the tile's badges line up on their edges.
    held_->setContentsMargins(0, 0, 0, 0);
    // The glyph 0 is a placeholder; refresh sets a real one before it makes this badge visible.
    upload_ = new Badge(0, badges_);
    upload_->setObjectName(QStringLiteral("strip-tile-upload"));
    mark_ = new Badge(kMarkGlyph, badges_);
    mark_->setObjectName(QStringLiteral("strip-tile-mark"));
    edited_ = new Badge(kEditedGlyph, badges_);
    edited_->setObjectName(QStringLiteral("strip-tile-edited"));
    // The order here is the order from left to right. Hidden badges take no room in the layout, so
    // the visible ones stay together.
    for (QWidget *badge : {static_cast<QWidget *>(held_), static_cast<QWidget *>(upload_),
                           static_cast<QWidget *>(mark_), static_cast<QWidget *>(edited_)})
        badgeRow_->addWidget(badge, 0, Qt::AlignVCenter);
    check_ = new TileCheck(this);
    check_->setCursor(Qt::PointingHandCursor);
    // clicked comes from the user and not from setChecked, so the update of the box in refresh
    // does not toggle the photo again.
    connect(check_, &QCheckBox::clicked, this, [this] {
        if (photo_)
            controller_.library().toggleChecked(photo_->path);
    });
    connect(&controller_.library(), &Library::changed, this, &Thumb::refresh);
    connect(&controller_.drive(), &DriveUploader::changed, this, &Thumb::refresh);
    connect(&controller_.quality(), &QualityFilter::changed, this, &Thumb::refresh);
    setPhoto(photo_, position_);
    setTileWidth(width_);
}

// Lets a tile be reused for another photo. The object names carry the position, so they have to
// follow it; a null photo leaves the tile's previous contents in place, since refresh returns
// early.
void Thumb::setPhoto(PhotoPtr photo, int position)
{
    photo_ = std::move(photo);
    position_ = position;
    setObjectName(QStringLiteral("strip-tile-%1").arg(position_));
    check_->setObjectName(QStringLiteral("strip-tile-%1-check").arg(position_));
    refresh();
}

void Thumb::setTileWidth(qreal width)
{
    width_ = width;
    // The width given is that of the framed picture; the strip by which the check box sticks out
    // is added on top.
    setFixedWidth(qRound(width_) + kOverhang);
    updateGeometry();
    refresh();
}

QSize Thumb::sizeHint() const
{
    // The frame has a ratio of 4 to 3: a width of 120 asks for a height of 90, each plus
    // kOverhang.
    return QSize(qRound(width_) + kOverhang, qRound(width_ * 0.75) + kOverhang);
}

QRect Thumb::frame() const
{
    // The check box overhangs the picture's top-left corner by kOverhang.
    return rect().adjusted(kOverhang, kOverhang, 0, 0);
}

// Brings all children in line with the photo and may be called at any time, also before the tile
// is complete or without a photo, when it returns at once.
void Thumb::refresh()
{
    if (!photo_ || !check_)
        return;
    const Photo &photo = *photo_;
    picture_->setSource(photo.path, photo.revision);
    const QualityIssues blocking = controller_.quality().blocking(photo);
    held_->setIssues(blocking);
    held_->setVisible(!blocking.empty());
    const std::optional<char32_t> upload = uploadGlyph(controller_.drive().stateOf(photo.path));
    // With no upload to show, the badge keeps its old glyph and is just hidden.
    if (upload)
        upload_->setGlyph(*upload);
    upload_->setVisible(upload && !compact());
    mark_->setVisible(photo.marked);
    // A revision above 0 counts as edited even when isEdited says no.
    edited_->setVisible(photo.isEdited() || photo.revision > 0);
    positionTag_->setText(QString::number(position_));
    // This constructor repeats the character, so a rating of 3 gives three stars and 0 gives an
    // empty text, which is hidden below.
    stars_->setText(QString(photo.rating, QChar(0x2605)));
    stars_->setVisible(photo.rating > 0 && !compact());
    const bool checked = controller_.library().isChecked(photo.path);
    if (check_->isChecked() != checked)
        check_->setChecked(checked);
    const qreal scale = compact() ? 0.75 : 0.9;
    const int box = qRound(kCheckSize * scale);
    check_->setFixedSize(box, box);
    const StudioThemeData *theme = StudioTheme::find(this);
    // The flag guards the styling alone: a refresh that arrives while the labels are being styled
    // still updates the rest of the tile.
    if (theme && !restyling_) {
        restyling_ = true;
        const QString tag =
            QStringLiteral("QLabel { color: white; background: %1; padding: 0px 3px; }").arg(shadeCss());
        QFont tagFont = font();
        tagFont.setPointSizeF(10);
        positionTag_->setFont(tagFont);
        if (positionTag_->styleSheet() != tag)
            positionTag_->setStyleSheet(tag);
        const QString stars =
            QStringLiteral("QLabel { color: %1; background: %2; border-radius: 3px; padding: 0px 3px; }")
                .arg(theme->colors.warn.name(), shadeCss());
        QFont starFont = font();
        starFont.setPointSizeF(9);
        stars_->setFont(starFont);
        if (stars_->styleSheet() != stars)
            stars_->setStyleSheet(stars);
        restyling_ = false;
    }
    // Has to follow the texts, fonts and visibility set above, because place measures the labels
    // and the badge row to align them.
    place();
    // The selection outline is painted by the tile itself and belongs to no child, so a change of
    // selection shows only after a repaint.
    update();
}

// QRect's right and bottom are the last pixel inside, one less than the edge, hence the odd ones
// in the sums below.
void Thumb::place()
{
    if (!check_)
        return;
    const QRect inner = frame();
    // The 2 pixels left free on each side are where paintEvent draws the selection outline.
    picture_->setGeometry(inner.adjusted(2, 2, -2, -2));
    check_->move(0, 0);
    // The box overlaps the picture's corner and has to lie above it to be seen and clicked.
    check_->raise();
    positionTag_->adjustSize();
    positionTag_->move(inner.left() + 2, inner.bottom() - 1 - positionTag_->height());
    stars_->adjustSize();
    // With inner.right() at 119 and stars 30 wide, the label starts at 88 and ends at 117, level
    // with the picture's right edge.
    stars_->move(inner.right() - 1 - stars_->width(), inner.bottom() - 1 - stars_->height());
    badges_->adjustSize();
    // With inner.right() at 119 and a row 40 wide, it starts at 77 and ends at 116, which leaves
    // the 3 pixels of kBadgeInset.
    badges_->move(inner.right() + 1 - kBadgeInset - badges_->width(), inner.top() + kBadgeInset);
}

void Thumb::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    const Library &library = controller_.library();
    const bool selected = photo_ && library.selectedPath() == photo_->path;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and centred on its path, so an inset of 1 keeps the outline within the
    // frame.
    const QRectF inner = QRectF(frame()).adjusted(1, 1, -1, -1);
    if (theme)
        painter.setBrush(theme->colors.panel);
    // An unselected tile gets a transparent pen of the same width, so the panel's shape is the
    // same in both states.
    painter.setPen(selected && theme ? QPen(theme->colors.accent, 2) : QPen(Qt::transparent, 2));
    painter.drawRoundedRect(inner, 2, 2);
}

void Thumb::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && photo_) {
        event->accept();
        controller_.library().select(photo_->path);
        return;
    }
    // The base class ignores the press, so other buttons, or a tile without a photo, leave it to
    // the parent widget.
    QWidget::mousePressEvent(event);
}

void Thumb::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size moves the children but changes none of their contents, so a full refresh is not
    // needed.
    place();
}

void Thumb::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The theme is looked up from the widget, so a new parent can bring a theme that was not found
    // before.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        refresh();
}

// The texts and colours are filled in last, once all the labels and the button exist.
EmptyState::EmptyState(std::function<void()> onImport, CameraStatus status, QWidget *parent)
    : QWidget(parent), status_(status)
{
    setObjectName(QStringLiteral("empty-state"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addStretch(1);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("empty-icon"));
    icon_->setFixedSize(kEmptyIcon, kEmptyIcon);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("empty-title"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("empty-line"));
    line_->setAlignment(Qt::AlignCenter);
    line_->setWordWrap(true);
    import_ = new QPushButton(this);
    import_->setObjectName(QStringLiteral("empty-import"));
    import_->setCursor(Qt::PointingHandCursor);
    // Calling an empty std::function throws, so without an action the click is not connected at
    // all.
    if (onImport)
        connect(import_, &QPushButton::clicked, this, [action = std::move(onImport)] { action(); });
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addWidget(title_);
    column->addWidget(line_);
    column->addWidget(import_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &EmptyState::retranslate);
    retranslate();
    restyle();
}

// Only the title depends on the status, but retranslate is the one place that sets texts, so all
// of them are set again.
void EmptyState::setStatus(CameraStatus status)
{
    if (status == status_)
        return;
    status_ = status;
    retranslate();
}

void EmptyState::retranslate()
{
    title_->setText(status_ == CameraStatus::ready ? l10n::tr(QStringLiteral("Take a photo — it appears here"))
                                                   : l10n::tr(QStringLiteral("Connect a camera or import photos")));
    line_->setText(l10n::tr(QStringLiteral("Pick a preset and it is applied as you shoot.")));
    import_->setText(l10n::tr(QStringLiteral("Import photos")));
}

void EmptyState::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // Styling the labels can cause further style events; the flag keeps them from starting this
    // again. import_ is the last child to be made, so it stands for all of them.
    if (restyling_ || !theme || !import_)
        return;
    restyling_ = true;
    // The ratio is passed on so that the icon is drawn in device pixels and stays sharp on dense
    // screens.
    icon_->setPixmap(Glyph::pixmap(kPhotoGlyph, kEmptyIcon, theme->colors.textMuted, devicePixelRatioF()));
    // A copy of the theme's style, so that the colour set next applies to this label and leaves
    // the theme as it is.
    TextStyle title = theme->text.titleMedium;
    title.color = theme->colors.text;
    applyTextStyle(*title_, title);
    TextStyle line = theme->text.bodyMedium;
    line.color = theme->colors.textMuted;
    applyTextStyle(*line_, line);
    restyling_ = false;
}

void EmptyState::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

} // namespace lumivare::ui
