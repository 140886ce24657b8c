/*
 * Shows shots in the framed look, as a small preview card and as an enlarged view over a dim.
 * FramedCell::setShot is called for each new state: it refreshes the texts, rebuilds the badges
 * and swaps the picture only when another shot has to be shown. A tap on a filled cell hands the
 * shot and its untranslated title to onZoom. FramedZoom::setShot takes such a title, translates it
 * itself and reloads the photo only when its path or adjustments differ. Neither class closes or
 * opens the enlarged view; that is left to the callbacks.
 */
#include "kiosk/screens/kiosk_framed_cells.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/screens/kiosk_framed_parts.h"
#include "kiosk/skins/mirelo_caps.h"
#include "kiosk/skins/mirelo_card.h"
#include "kiosk/skins/mirelo_pill.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace lumivare {

namespace {

constexpr char32_t kCameraGlyph = 0xE412;
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kBadgeSize = 26;
constexpr qreal kZoomWidth = 0.62;
constexpr qreal kZoomHeight = 0.86;
constexpr int kDimAlpha = 128; // 50 %

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// The skin's ink colour if it sets one, else the theme's text colour.
QColor inkAt(const QWidget *place)
{
    return KioskSkinContext::skin(place).inkOr(coloursAt(place).text);
}

// Plain text, so that markup characters in a caption or wordmark show as they are. An empty key
// leaves the object name unset.
QLabel *styledLabel(QWidget *parent, const ui::TextStyle &style, const QString &key = {})
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    ui::applyTextStyle(*label, style);
    if (!key.isEmpty())
        label->setObjectName(key);
    return label;
}

// The placeholder of a cell without a shot (key "no-shot"): the camera in a small disc and
// "Waiting for a photo".
class WaitingForAPhoto : public QWidget {
public:
    explicit WaitingForAPhoto(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("no-shot"));
        // Taps must fall through to the ZoomArea below, which decides what they do.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr qreal disc = 44;
        constexpr qreal glyph = 22;
        constexpr qreal gap = 10;
        const ui::StudioColors colours = coloursAt(this);
        QFont font = this->font();
        font.setPixelSize(13);
        const QFontMetricsF metrics(font);
        const QString text = l10n::tr(QStringLiteral("Waiting for a photo"));
        // Disc, gap and text line are centred as one block: at a height of 200 with a 16 high
        // line, the top is (200 - 44 - 10 - 16) / 2 = 65.
        const qreal top = (height() - disc - gap - metrics.height()) / 2;
        const QRectF circle(width() / 2.0 - disc / 2, top, disc, disc);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colours.line, 1.5));
        painter.setBrush(colours.surface);
        // Inset by half the 1.5 pen, so that the outline is not cut off at the disc's edge.
        painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        ui::Glyph::paint(painter,
                         QRectF(circle.center().x() - glyph / 2, circle.center().y() - glyph / 2, glyph, glyph),
                         kCameraGlyph, colours.textMuted);
        painter.setFont(font);
        painter.setPen(colours.textMuted);
        painter.drawText(QRectF(0, circle.bottom() + gap, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(text, Qt::ElideRight, width()));
    }
};

// The photo area of a cell: a tap target over the shot.
class ZoomArea : public FramedBox {
public:
    ZoomArea(std::function<void()> onTap, QWidget *parent)
        : FramedBox({.fill = coloursAt(parent).panel, .radius = 10, .decorated = false}, parent),
          onTap_(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release and only inside the area, so a finger that slides off before lifting
        // cancels the tap.
        if (rect().contains(event->position().toPoint()))
            onTap_();
    }

private:
    std::function<void()> onTap_;
};

// The 52 x 52 close square of the enlarged view.
class CloseSquare : public QAbstractButton {
public:
    explicit CloseSquare(QWidget *parent) : QAbstractButton(parent)
    {
        setFixedSize(52, 52);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioColors colours = coloursAt(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colours.line, 1.5));
        painter.setBrush(colours.panel);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
        // The 14 inset on each side leaves a 24 x 24 glyph in the 52 square.
        ui::Glyph::paint(painter, QRectF(rect()).adjusted(14, 14, -14, -14), kCloseGlyph, colours.text);
    }
};

// Empty when the skin has no caption; otherwise the caption goes through brandText for this place.
QString captionText(const QWidget *place)
{
    const std::optional<QString> caption = KioskSkinContext::skin(place).caption;
    return caption ? brandText(place, *caption) : QString();
}

} // namespace

QLabel *framedCapsLabel(QWidget *parent, qreal size, const QColor &colour, const QString &key)
{
    return styledLabel(parent, mireloCaps(parent, size, std::nullopt, colour), key);
}

QLabel *framedWordmarkText(QWidget *parent, qreal size)
{
    ui::TextStyle style;
    style.size = size;
    style.color = coloursAt(parent).text;
    auto *label = styledLabel(parent, wordmarkStyle(KioskSkinContext::skin(parent), style));
    label->setText(wordmarkOf(parent));
    return label;
}

// The clock is kept by reference and must outlive the cell. Texts that depend on the shot or the
// language stay empty until the first setShot.
FramedCell::FramedCell(const QString &key, Clock &clock, ShotCaches caches,
                       std::function<void(PhotoPtr, QString)> onZoom, QWidget *parent)
    : QWidget(parent), clock_(clock), caches_(caches), onZoom_(std::move(onZoom))
{
    const ui::StudioColors colours = coloursAt(parent);
    // Made inside the cell, so that its labels find the look's skin and theme.
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    title_ = new MireloPill({.filled = true, .size = 10}, content);
    clockText_ = framedCapsLabel(content, 10, colours.textMuted);
    top->addWidget(title_);
    top->addStretch(1);
    top->addWidget(clockText_);
    column->addLayout(top);
    area_ = new ZoomArea(
        [this] {
            // The area stays tappable without a shot, so the empty case is stopped here and
            // onZoom_ never gets a null shot.
            if (shot_)
                onZoom_(shot_, titleKey_);
        },
        content);
    area_->setObjectName(key + QStringLiteral("-zoom"));
    auto *inArea = new QVBoxLayout(area_->inside());
    inArea->setContentsMargins(0, 0, 0, 0);
    swap_ = new ShotSwap(clock, area_->inside());
    inArea->addWidget(swap_);
    column->addWidget(area_, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    wordmark_ = framedWordmarkText(content, 14);
    // A fixed place in the row for the badges: setShot deletes and remakes the badge row, and the
    // slot keeps it between the wordmark and the stretch.
    badgeSlot_ = new QWidget(content);
    auto *inSlot = new QHBoxLayout(badgeSlot_);
    inSlot->setContentsMargins(0, 0, 0, 0);
    ui::TextStyle caption = mireloCaps(content, 9);
    caption.letterSpacing = 1.08;
    caption_ = styledLabel(content, caption);
    bottom->addWidget(wordmark_);
    bottom->addWidget(badgeSlot_);
    bottom->addStretch(1);
    bottom->addWidget(caption_);
    column->addLayout(bottom);

    auto *card = new MireloCard(content, QMargins(10, 10, 10, 8), 16, std::nullopt, this);
    card->setObjectName(key);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(card);
}

// Safe to repeat with the same shot, and needed after a change of language or skin, since title,
// caption and wordmark are looked up again here. A null shot turns the cell back into its
// placeholder.
void FramedCell::setShot(const PhotoPtr &shot, const QString &title, const ShootingSnapshot &snapshot)
{
    shot_ = shot;
    // Kept in English, because the zoom view translates the title it is given.
    titleKey_ = title;
    MireloPillSpec pill = title_->spec();
    pill.label = l10n::tr(title);
    // An unchanged label is not set again, which spares the pill needless work on frequent
    // refreshes.
    if (pill.label != title_->spec().label)
        title_->setSpec(pill);
    clockText_->setText(shot ? shotClock(*shot) : QString());
    caption_->setText(captionText(this));
    wordmark_->setText(wordmarkOf(this));
    area_->setCursor(shot ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Done before the early return below, so that a cell whose shot is gone keeps no old badges.
    // Deleting the widget also takes it out of the slot's layout.
    delete badges_;
    badges_ = nullptr;
    if (!shot) {
        // A placeholder already on show is left alone; a new one would start another swap for the
        // same content.
        if (!swap_->current() || swap_->current()->objectName() != QStringLiteral("no-shot"))
            swap_->show(new WaitingForAPhoto(swap_));
        return;
    }
    badges_ = badgeRow(clock_, snapshot.progress, *shot, kBadgeSize, badgeSlot_);
    badgeSlot_->layout()->addWidget(badges_);
    const ShotBigView view{*shot, snapshot.issuesOf ? snapshot.issuesOf(*shot) : QualityIssues{}, nullptr};
    auto *current = qobject_cast<ShotBig *>(swap_->current());
    // The object name tells which shot is on show. For the same path the existing ShotBig just
    // gets the new view, with fresh issues, and no swap is started.
    if (current && current->objectName() == QStringLiteral("shot-") + shot->path) {
        current->setView(view);
        return;
    }
    auto *big = new ShotBig(clock_, caches_, 0, swap_);
    // The view is set before the widget is handed to the swap, so that it has its content when it
    // appears.
    big->setView(view);
    swap_->show(big);
}

FramedZoom::FramedZoom(ShotCaches caches, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), caches_(caches), onClose_(std::move(onClose))
{
    setObjectName(QStringLiteral("kiosk-zoom"));
    const ui::StudioColors colours = coloursAt(parent);
    card_ = new FramedBox({.radius = 32, .shadow = QPointF(10, 10)}, this);
    auto *column = new QVBoxLayout(card_->inside());
    column->setContentsMargins(30, 26, 30, 26);
    column->setSpacing(20);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    title_ = new MireloPill({.filled = true, .size = 14}, card_->inside());
    ui::TextStyle caption = mireloCaps(parent, 15, 700, colours.textMuted);
    caption.letterSpacing = 1.2;
    caption_ = styledLabel(card_->inside(), caption, QStringLiteral("kiosk-zoom-caption"));
    // The caption's own width is ignored, so a long one cannot widen the row and push the close
    // square out; it gets what the pill and the square leave.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *x = new CloseSquare(card_->inside());
    x->setObjectName(QStringLiteral("kiosk-zoom-x"));
    connect(x, &QAbstractButton::clicked, this, [this] { onClose_(); });
    top->addWidget(title_);
    top->addWidget(caption_, 1);
    top->addWidget(x);
    column->addLayout(top);
    photoBox_ = new FramedBox({.fill = colours.panel, .radius = 20, .shadowed = false}, card_->inside());
    auto *inPhoto = new QVBoxLayout(photoBox_->inside());
    inPhoto->setContentsMargins(0, 0, 0, 0);
    column->addWidget(photoBox_, 1);
    auto *bottom = new QHBoxLayout;
    wordmark_ = framedWordmarkText(card_->inside(), 30);
    close_ = new FramedButton(
        {.minHeight = 56, .side = 30, .textSize = 16, .weight = 700, .letterSpacing = 1.28}, [this] { onClose_(); },
        card_->inside());
    close_->setObjectName(QStringLiteral("kiosk-zoom-close"));
    bottom->addWidget(wordmark_);
    bottom->addStretch(1);
    bottom->addWidget(close_);
    column->addLayout(bottom);
}

void FramedZoom::setShot(const Photo &shot, const QString &title)
{
    MireloPillSpec pill = title_->spec();
    pill.label = l10n::tr(title);
    title_->setSpec(pill);
    const QString caption = captionText(this);
    // The clock stands alone without a caption; with one, the two are joined by a middle dot, such
    // as "Caption · clock".
    caption_->setText(caption.isEmpty() ? shotClock(shot) : caption + QStringLiteral(" · ") + shotClock(shot));
    wordmark_->setText(wordmarkOf(this));
    close_->setLabel(l10n::tr(QStringLiteral("CLOSE PREVIEW")));
    // The photo is identified by path and adjustments together, so an edit to the same file
    // reloads it while a new title or language does not. The line break keeps the two parts apart.
    const QString key = shot.path + QChar(u'\n') + QString::fromUtf8(shot.adjustments.toJsonText());
    if (key != photoKey_) {
        // On the first call photo_ is null and the delete does nothing. Later the old photo must
        // go before the new one is added, or both would share the box.
        delete photo_;
        photo_ = shotPhoto(shot, caches_, true, KioskFit::contain, photoBox_->inside());
        photoBox_->inside()->layout()->addWidget(photo_);
        photoKey_ = key;
    }
}

void FramedZoom::paintEvent(QPaintEvent *)
{
    QColor dim = inkAt(this);
    dim.setAlpha(kDimAlpha);
    QPainter painter(this);
    painter.fillRect(rect(), dim);
}

// A press that reaches this widget counts as a tap on the dim. The event is accepted first, as
// onClose_ may end the life of the view.
void FramedZoom::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    onClose_();
}

void FramedZoom::resizeEvent(QResizeEvent *)
{
    // The card takes fixed shares of the panel, rounded down: in 1920 x 1080 it is 1190 x 928 and
    // sits at 365, 76.
    const int w = int(kZoomWidth * width());
    const int h = int(kZoomHeight * height());
    card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

} // namespace lumivare
