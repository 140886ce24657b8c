/*
 * Finds the free band above or below the photo slots and paints one caption line into it. Painting
 * sizes the font from that band, then leaves fitting and centring to the shared caption helpers.
 * Everything is in page units, so a scale already set on the painter applies to the text too.
 */
#include "booth/core/frame_text.h"

#include "booth/core/print_caption.h"

#include <algorithm>
#include <cmath>

namespace lumivare {

QRectF FrameText::band(const QList<QRectF> &slotRects, QSizeF page, bool top)
{
    const double width = page.width();
    const double height = page.height();
    const double least = 0.09 * height;
    const QRectF fallback = top ? QRectF(0, 0, width, least) : QRectF(0, height - least, width, least);
    if (slotRects.isEmpty())
        return fallback;
    double from = 0;
    double to = height;
    if (top) {
        to = slotRects.first().top();
        for (const QRectF &slot : slotRects)
            to = std::min(to, slot.top());
    } else {
        from = slotRects.first().bottom();
        for (const QRectF &slot : slotRects)
            from = std::max(from, slot.bottom());
    }
    const double inset = 0.05 * width;
    // A slot near or past the page edge lands here. On a 1000 × 1500 page the least height is 135,
    // so a topmost slot at y = 100 gives the band x 50 to 950, y 0 to 135, overlapping the slot.
    if (to - from < least)
        return fallback.adjusted(inset, 0, -inset, 0);
    return QRectF(QPointF(inset, from), QPointF(width - inset, to));
}

void FrameText::paint(QPainter &painter, const QList<QRectF> &slotRects, QSizeF page) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    const QRectF area = band(slotRects, page, top);
    // A 900 × 200 band on a page 1000 wide gives min(84, 75) = 75 pixels.
    const double base = std::min(0.42 * area.height(), 0.075 * page.width());
    const double pixels = base * size;
    QFont font;
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.04 * pixels);
    painter.save();
    painter.setPen(QColor::fromRgba(color));
    paintLines(painter, captionLines(trimmed, font, area.width(), 1), font, area);
    painter.restore();
}

} // namespace lumivare
