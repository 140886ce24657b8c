/*
 * Shows a photo that switches to its geometry-only form while a pointer is down on it, with two
 * text chips laid over it. New inputs arrive through setInputs and the held state through press,
 * touch, ungrab and hide events; both paths end in refresh, which picks the adjustments, sets the
 * chips and then calls place. A chip takes its width from its text, so place has to run after
 * every text change as well as after a resize.
 */
#include "kiosk/style/style_compare_preview.h"

#include "kiosk/style/style_big_photo.h"
#include "l10n/tr.h"
#include "library/photo.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr char32_t kTouchGlyph = 0xE913;
constexpr int kChipHeight = 36;
constexpr int kChipPadding = 14;
constexpr int kChipGlyph = 20;
constexpr int kChipGap = 8;
constexpr int kInset = 16;
constexpr qreal kChipTextSize = 15;

} // namespace

StyleChip::StyleChip(std::optional<char32_t> glyph, QWidget *parent) : QWidget(parent), glyph_(glyph)
{
    // A press on a chip passes to what lies beneath it, so the corners under the chips also start
    // a hold.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StyleChip::setText(const QString &text)
{
    text_ = text;
    updateGeometry();
    update();
}

QFont StyleChip::textFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(kChipTextSize));
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize StyleChip::sizeHint() const
{
    // The glyph's share includes the gap after it. For a text 100 wide the chip is 2 * 14 + 20 + 8
    // + 100 = 156 with a glyph and 128 without.
    const qreal glyph = glyph_ ? kChipGlyph + kChipGap : 0;
    const qreal width = 2 * kChipPadding + glyph + QFontMetricsF(textFont()).horizontalAdvance(text_);
    return {int(std::ceil(width)), kChipHeight};
}

void StyleChip::fitWithin(int width)
{
    // A parent narrower than its two insets passes a negative width: 20 - 2 * 16 = -12 becomes 0
    // here.
    resize(std::min(sizeHint().width(), std::max(0, width)), kChipHeight);
}

void StyleChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    qreal x = kChipPadding;
    const QColor ink(255, 255, 255);
    if (glyph_) {
        ui::Glyph::paint(painter, QRectF(x, (height() - kChipGlyph) / 2.0, kChipGlyph, kChipGlyph), *glyph_, ink);
        x += kChipGlyph + kChipGap;
    }
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(ink);
    // The text ends one padding before the right edge. In a chip 100 wide with a glyph, x is 42
    // and the box is 100 - 14 - 42 = 44 wide; a very narrow chip gets 0.
    const QRectF box(x, 0, std::max<qreal>(0, width() - kChipPadding - x), height());
    // The half pixel of slack keeps a text that just fits from being cut through rounding.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text_, Qt::ElideRight, box.width() + 0.5));
}

StyleComparePreview::StyleComparePreview(const Photo &photo, Clock &clock, ThumbnailCache &large, StyleRenderer live,
                                         QWidget *parent)
    : QWidget(parent), path_(photo.path), photo_(new StyleBigPhoto(clock, large, std::move(live), this)),
      label_(new StyleChip(std::nullopt, this)), hint_(new StyleChip(kTouchGlyph, this))
{
    // StylePhotoArea::refresh compares this name with the current photo's path to decide whether
    // to keep the widget, so the prefix must be the same in both places.
    setObjectName(QStringLiteral("kiosk-style-preview-") + photo.path);
    label_->setObjectName(QStringLiteral("kiosk-look-compare-label"));
    hint_->setObjectName(QStringLiteral("kiosk-look-compare-hint"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::PointingHandCursor);
}

void StyleComparePreview::setInputs(const Photo &photo, const Adjustments &styled, bool changed, bool dragging)
{
    path_ = photo.path;
    // Both sets are kept, so a press or release can swap between them without asking the caller
    // again.
    geometry_ = photo.adjustments.geometryOnly();
    styled_ = styled;
    changed_ = changed;
    dragging_ = dragging;
    refresh();
}

void StyleComparePreview::setHolding(bool holding)
{
    // A second release, such as a hide after the pointer went up, stops here and costs no refresh.
    if (holding == holding_)
        return;
    holding_ = holding;
    refresh();
}

void StyleComparePreview::refresh()
{
    photo_->setInputs(path_, holding_ ? geometry_ : styled_, dragging_ && !holding_);
    if (holding_)
        label_->setText(l10n::tr(QStringLiteral("Original")));
    else if (changed_)
        label_->setText(l10n::tr(QStringLiteral("With your changes")));
    // When neither applies the label keeps its last text and is only hidden.
    label_->setVisible(holding_ || changed_);
    hint_->setText(l10n::tr(QStringLiteral("Hold the photo to see the original")));
    hint_->setVisible(!holding_);
    place();
}

void StyleComparePreview::place()
{
    photo_->setGeometry(rect());
    label_->fitWithin(width() - 2 * kInset);
    label_->move(kInset, kInset);
    hint_->fitWithin(width() - 2 * kInset);
    // The hint is anchored by its right and bottom edges, so it must have its new size from
    // fitWithin before it moves.
    hint_->move(width() - kInset - hint_->width(), height() - kInset - hint_->height());
}

void StyleComparePreview::mousePressEvent(QMouseEvent *event)
{
    setHolding(true);
    event->accept();
}

void StyleComparePreview::mouseReleaseEvent(QMouseEvent *event)
{
    setHolding(false);
    event->accept();
}

bool StyleComparePreview::event(QEvent *event)
{
    // Accepting TouchBegin is what makes Qt deliver the rest of the touch here. Touch events end
    // in this switch, while ungrab and hide still go on to QWidget.
    switch (event->type()) {
    case QEvent::TouchBegin:
        setHolding(true);
        event->accept();
        return true;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        setHolding(false);
        event->accept();
        return true;
    case QEvent::UngrabMouse:
    case QEvent::Hide:
        // The pointer was taken away: the press is cancelled.
        setHolding(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void StyleComparePreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

} // namespace lumivare
