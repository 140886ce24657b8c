#include "ui/widgets/painted_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <utility>

namespace lumivare::ui {

namespace {

// Every drawing fills in the icon font's manner: solid shapes, 2-unit strokes, sharp joins.
QPen stroke(const QColor &color, qreal width = 2)
{
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPainterPath roundedBox(const QRectF &box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

// A four-pointed sparkle around the centre.
QPainterPath sparkle(QPointF centre, qreal radius, qreal waist)
{
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(waist, -waist), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -radius));
    path.closeSubpath();
    return path;
}

// The camera's own file of a shot: a photo (frame, mountains and sun).
void cameraFile(QPainter &painter, const QColor &color)
{
    QPainterPath frame = roundedBox(QRectF(3, 4, 18, 16), 2.5);
    frame.addRoundedRect(QRectF(5, 6, 14, 12), 1, 1);
    frame.setFillRule(Qt::OddEvenFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(frame);
    painter.drawPolygon(QPolygonF({{6, 16.5}, {9.8, 11}, {12.6, 14.6}, {14.6, 12.2}, {18, 16.5}}));
    painter.drawEllipse(QPointF(15.2, 9.2), 1.6, 1.6);
}

// Everything is uploaded: two ticks, one behind the other.
void allUploaded(QPainter &painter, const QColor &color)
{
    painter.setPen(stroke(color, 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({{1.8, 12.4}, {6.4, 17}, {16, 7.4}}));
    painter.drawPolyline(QPolygonF({{11, 15.4}, {12.6, 17}, {22.2, 7.4}}));
}

// The end of the session: a chequered finish flag on its pole.
void finishFlag(QPainter &painter, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(QRectF(4.5, 3, 2, 18));
    const QRectF flag(6.5, 4, 13, 9.6);
    const qreal cellWidth = flag.width() / 4;
    const qreal cellHeight = flag.height() / 3;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            if ((row + column) % 2 == 0)
                painter.drawRect(
                    QRectF(flag.left() + column * cellWidth, flag.top() + row * cellHeight, cellWidth, cellHeight));
        }
    }
    painter.setPen(stroke(color, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(flag.adjusted(0, 0.6, -0.6, -0.6));
}

// A look to apply: a stack of two cards, the front one marked with a sparkle.
void presets(QPainter &painter, const QColor &color)
{
    const QRectF front(3, 7, 14, 14);
    QPainterPath card = roundedBox(front, 2);
    card.addPath(sparkle(front.center(), 4.6, 1.1));
    card.setFillRule(Qt::OddEvenFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(card);

    // The back card shows only where the front one leaves room, with a gap around the front.
    QPainterPath room;
    room.addRect(QRectF(0, 0, 24, 24));
    room -= roundedBox(front.adjusted(-1.6, -1.6, 1.6, 1.6), 3);
    painter.save();
    painter.setClipPath(room);
    painter.setPen(stroke(color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(8, 3, 13, 13), 2, 2);
    painter.restore();
}

// The eraser: a tilted block whose tip is solid, above the line it wipes.
void eraser(QPainter &painter, const QColor &color)
{
    painter.save();
    painter.translate(12.5, 10.5);
    painter.rotate(-45);
    const QRectF block(-8.5, -3.8, 17, 7.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(roundedBox(QRectF(block.left(), block.top(), 6.6, block.height()), 1.2));
    painter.setPen(stroke(color, 1.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(block.adjusted(0.9, 0.9, -0.9, -0.9), 1.2, 1.2);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(QRectF(11, 19.5, 10, 2));
}

// Clothing: a T-shirt.
void apparel(QPainter &painter, const QColor &color)
{
    QPainterPath shirt;
    shirt.moveTo(8.4, 3);
    shirt.cubicTo(9.4, 5.6, 14.6, 5.6, 15.6, 3);
    shirt.lineTo(22, 6.6);
    shirt.lineTo(20, 11.6);
    shirt.lineTo(17.6, 10.6);
    shirt.lineTo(17.6, 21);
    shirt.lineTo(6.4, 21);
    shirt.lineTo(6.4, 10.6);
    shirt.lineTo(4, 11.6);
    shirt.lineTo(2, 6.6);
    shirt.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(shirt);
}

// Ascending by code point.
constexpr std::array<std::pair<char32_t, GlyphDrawing>, 6> kDrawings{{
    {0xE668, allUploaded},
    {0xE6D0, eraser},
    {0xEF7B, apparel},
    {0xF15C, cameraFile},
    {0xF720, presets},
    {0xF8B6, finishFlag},
}};

} // namespace

GlyphDrawing paintedGlyph(char32_t codePoint)
{
    const auto it = std::lower_bound(kDrawings.begin(), kDrawings.end(), codePoint,
                                     [](const auto &entry, char32_t wanted) { return entry.first < wanted; });
    return it != kDrawings.end() && it->first == codePoint ? it->second : nullptr;
}

QList<char32_t> paintedCodePoints()
{
    QList<char32_t> codePoints;
    for (const auto &[codePoint, drawing] : kDrawings)
        codePoints.append(codePoint);
    return codePoints;
}

} // namespace lumivare::ui
