/*
 * Draws and hit-tests a fixed-size round button. The highlighted state picks both disc and glyph
 * colour in paintEvent, and changing it only schedules a repaint.
 */
#include "ui/widgets/round_glyph_button.h"

#include "ui/widgets/glyph.h"

#include <QPainter>

namespace lumivare::ui {

namespace {

const QColor kDimDisc(0, 0, 0, qRound(0.55 * 255));
constexpr qreal kGlyphShare = 0.55; // of the diameter

} // namespace

RoundGlyphButton::RoundGlyphButton(char32_t codePoint, int diameter, QWidget *parent)
    : QAbstractButton(parent), codePoint_(codePoint), diameter_(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void RoundGlyphButton::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    update();
}

QSize RoundGlyphButton::sizeHint() const
{
    return QSize(diameter_, diameter_);
}

// Compares squared distances, so no root is needed. With a diameter of 40 the centre is (20, 20)
// and the limit 400; the corner (0, 0) gives 800 and is refused.
bool RoundGlyphButton::hitButton(const QPoint &position) const
{
    const QPointF offset = QPointF(position) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= (diameter_ / 2.0) * (diameter_ / 2.0);
}

void RoundGlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlighted_ ? QColor(Qt::white) : kDimDisc);
    const QRectF disc(rect());
    painter.drawEllipse(disc);
    // The glyph's square is centred in the disc: a diameter of 40 gives a side of 22, from 9 to 31
    // on both axes.
    const qreal side = diameter_ * kGlyphShare;
    const QRectF box(disc.center().x() - side / 2, disc.center().y() - side / 2, side, side);
    Glyph::paint(painter, box, codePoint_, highlighted_ ? QColor(Qt::black) : QColor(Qt::white));
}

} // namespace lumivare::ui
