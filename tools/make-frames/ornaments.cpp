/*
 * Draws each ornament with QPainter from proportions of one measure, so a shape keeps its form at
 * whatever size it is given. Offsets are in painter coordinates, where y grows downwards, so a
 * minus on y means up. The functions do not call each other; what they share is the painter. Many
 * of them leave their own pen, brush or font set on it, so a caller cannot count on its settings
 * surviving a call. Where a shape moves or turns the coordinate system, it saves and restores the
 * painter around that step.
 */
#include "ornaments.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

namespace make_frames {

void sparkle(QPainter &p, QPointF c, double r, const QColor &colour)
{
    QPainterPath path;
    // The control points sit close to the centre, which pulls the four sides inwards between the
    // tips. With r = 100, w is 28 and each control point lies 11.2 pixels from the centre on both
    // axes.
    const double w = r * 0.28;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c.x() + w * 0.4, c.y() - w * 0.4, c.x() + r, c.y());
    path.quadTo(c.x() + w * 0.4, c.y() + w * 0.4, c.x(), c.y() + r);
    path.quadTo(c.x() - w * 0.4, c.y() + w * 0.4, c.x() - r, c.y());
    path.quadTo(c.x() - w * 0.4, c.y() - w * 0.4, c.x(), c.y() - r);
    p.fillPath(path, colour);
}

void heart(QPainter &p, QPointF c, double s, const QColor &colour)
{
    QPainterPath path;
    const double h = s / 2;
    // The outline starts and ends at the bottom tip and passes the notch halfway. For s = 100 the
    // tip is 50 pixels below the centre and the notch 22.5 above it.
    path.moveTo(c.x(), c.y() + h);
    path.cubicTo(c.x() - s * 0.9, c.y() - h * 0.2, c.x() - h * 0.55, c.y() - h * 1.25, c.x(), c.y() - h * 0.45);
    path.cubicTo(c.x() + h * 0.55, c.y() - h * 1.25, c.x() + s * 0.9, c.y() - h * 0.2, c.x(), c.y() + h);
    p.fillPath(path, colour);
}

void bow(QPainter &p, QPointF c, double w, const QColor &colour)
{
    const double h = w * 0.45;
    QPainterPath loops;
    loops.moveTo(c);
    loops.cubicTo(c.x() - w * 0.35, c.y() - h, c.x() - w * 0.55, c.y() - h * 0.2, c.x() - w * 0.5, c.y() + h * 0.15);
    loops.cubicTo(c.x() - w * 0.45, c.y() + h * 0.55, c.x() - w * 0.2, c.y() + h * 0.3, c.x(), c.y());
    loops.cubicTo(c.x() + w * 0.35, c.y() - h, c.x() + w * 0.55, c.y() - h * 0.2, c.x() + w * 0.5, c.y() + h * 0.15);
    loops.cubicTo(c.x() + w * 0.45, c.y() + h * 0.55, c.x() + w * 0.2, c.y() + h * 0.3, c.x(), c.y());
    QPainterPath tails;
    tails.moveTo(c);
    tails.lineTo(c.x() - w * 0.28, c.y() + h * 1.25);
    tails.lineTo(c.x() - w * 0.14, c.y() + h * 1.15);
    tails.lineTo(c.x(), c.y() + h * 0.2);
    tails.lineTo(c.x() + w * 0.14, c.y() + h * 1.15);
    tails.lineTo(c.x() + w * 0.28, c.y() + h * 1.25);
    tails.closeSubpath();
    // Painting order gives the depth: the darker tails go down first, the loops cover their upper
    // ends, and the knot hides the point where everything meets.
    p.fillPath(tails, colour.darker(112));
    p.fillPath(loops, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(120));
    p.drawEllipse(c, w * 0.08, w * 0.08);
}

void blossom(QPainter &p, QPointF c, double r, const QColor &petal, const QColor &heartColour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees points the first petal straight up. For r = 100 the petal
        // centres lie 55 pixels out with a radius of 48, so the flower reaches 103 pixels, and the
        // gap of 7 left around the middle is covered by the heart.
        const double a = qDegreesToRadians(-90.0 + i * 72.0);
        p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.55, c.y() + std::sin(a) * r * 0.55), r * 0.48, r * 0.48);
    }
    p.setBrush(heartColour);
    p.drawEllipse(c, r * 0.24, r * 0.24);
}

void bat(QPainter &p, QPointF c, double w, const QColor &colour)
{
    const double h = w * 0.42;
    QPainterPath path;
    // The path runs from the dip between the ears along the left wing, back under the body and up
    // the right wing. Each point on the right mirrors one on the left, so a changed proportion has
    // to be changed on both sides. Closing the path draws the inner side of the right ear.
    path.moveTo(c.x(), c.y() - h * 0.25);
    path.lineTo(c.x() - w * 0.06, c.y() - h * 0.5);
    path.lineTo(c.x() - w * 0.08, c.y() - h * 0.2);
    path.cubicTo(c.x() - w * 0.25, c.y() - h * 0.6, c.x() - w * 0.4, c.y() - h * 0.5, c.x() - w * 0.5, c.y() - h * 0.3);
    path.quadTo(c.x() - w * 0.38, c.y() - h * 0.05, c.x() - w * 0.36, c.y() + h * 0.2);
    path.quadTo(c.x() - w * 0.28, c.y() + h * 0.02, c.x() - w * 0.2, c.y() + h * 0.22);
    path.quadTo(c.x() - w * 0.12, c.y() + h * 0.05, c.x(), c.y() + h * 0.35);
    path.quadTo(c.x() + w * 0.12, c.y() + h * 0.05, c.x() + w * 0.2, c.y() + h * 0.22);
    path.quadTo(c.x() + w * 0.28, c.y() + h * 0.02, c.x() + w * 0.36, c.y() + h * 0.2);
    path.quadTo(c.x() + w * 0.38, c.y() - h * 0.05, c.x() + w * 0.5, c.y() - h * 0.3);
    path.cubicTo(c.x() + w * 0.4, c.y() - h * 0.5, c.x() + w * 0.25, c.y() - h * 0.6, c.x() + w * 0.08,
                 c.y() - h * 0.2);
    path.lineTo(c.x() + w * 0.06, c.y() - h * 0.5);
    path.closeSubpath();
    p.fillPath(path, colour);
}

void pumpkin(QPainter &p, QPointF c, double w, const QColor &body, const QColor &stem)
{
    const double h = w * 0.78;
    p.setPen(Qt::NoPen);
    p.setBrush(stem);
    // The stem is drawn before the lobes, which then hide its lower end. For w = 100 it spans 48.4
    // to 28.9 pixels above the centre, while the middle lobe begins at 35.1.
    p.drawRoundedRect(QRectF(c.x() - w * 0.05, c.y() - h * 0.62, w * 0.1, h * 0.25), w * 0.03, w * 0.03);
    // Listed from the outside in, because later lobes overlap earlier ones and the middle one must
    // end up on top. The outer pair is darkest, the inner pair slightly darker than the body, and
    // only the exact 0.0 gets the plain colour.
    const double lobes[] = {-0.28, 0.28, -0.12, 0.12, 0.0};
    for (const double dx : lobes) {
        p.setBrush(dx == 0.0 ? body : body.darker(dx < 0.2 && dx > -0.2 ? 106 : 112));
        p.drawEllipse(QPointF(c.x() + dx * w, c.y()), w * 0.26, h * 0.45);
    }
}

void snowflake(QPainter &p, QPointF c, double r, const QColor &colour)
{
    // The stroke follows the radius but never drops below 1.5 pixels, so small flakes stay
    // visible: r = 10 would give 1.2 and gets 1.5.
    QPen pen(colour, std::max(1.5, r * 0.12), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (int i = 0; i < 6; ++i) {
        const double a = qDegreesToRadians(i * 60.0);
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c, c + dir * r);
        // Two twigs fork off at 60 percent of each arm, 40 degrees to either side of its
        // direction.
        const QPointF mid = c + dir * (r * 0.6);
        for (const double side : {-1.0, 1.0}) {
            const double b = a + side * qDegreesToRadians(40.0);
            p.drawLine(mid, mid + QPointF(std::cos(b), std::sin(b)) * (r * 0.32));
        }
    }
}

void holly(QPainter &p, QPointF c, double s, const QColor &leaf, const QColor &berry)
{
    // The side factor flips the x offsets only, so one set of numbers gives both leaves. The
    // berries follow afterwards to cover the joint.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath path;
        path.moveTo(c);
        path.cubicTo(c.x() + side * s * 0.3, c.y() - s * 0.35, c.x() + side * s * 0.75, c.y() - s * 0.3,
                     c.x() + side * s, c.y() - s * 0.05);
        path.cubicTo(c.x() + side * s * 0.7, c.y() + s * 0.2, c.x() + side * s * 0.3, c.y() + s * 0.2, c.x(), c.y());
        p.fillPath(path, leaf);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(berry);
    p.drawEllipse(QPointF(c.x() - s * 0.1, c.y() + s * 0.05), s * 0.11, s * 0.11);
    p.drawEllipse(QPointF(c.x() + s * 0.1, c.y() + s * 0.05), s * 0.11, s * 0.11);
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.1), s * 0.11, s * 0.11);
}

void sprig(QPainter &p, QPointF start, double length, const QColor &colour, bool mirrored)
{
    const double dir = mirrored ? -1.0 : 1.0;
    QPainterPath stem;
    stem.moveTo(start);
    const QPointF end(start.x() + dir * length, start.y());
    stem.quadTo(start.x() + dir * length * 0.5, start.y() - length * 0.12, end.x(), end.y());
    p.setPen(QPen(colour, std::max(1.5, length * 0.018), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 1; i <= 5; ++i) {
        const double t = i / 6.0;
        const QPointF at = stem.pointAtPercent(t);
        // Leaves shrink towards the tip: for a length of 100 the first, at t = 1/6, is about 10.2
        // pixels long and the fifth, at 5/6, about 6.8.
        const double leaf = length * 0.1 * (1.1 - t * 0.5);
        for (const double side : {-1.0, 1.0}) {
            p.save();
            p.translate(at);
            // The ellipse begins at the local origin, so each leaf is attached to the stem and
            // turns about that point. Unmirrored leaves point right at 35 degrees up or down; the
            // extra 180 degrees makes mirrored ones point left.
            p.rotate(dir * side * -35.0 + (mirrored ? 180.0 : 0.0));
            p.drawEllipse(QRectF(0, -leaf * 0.22, leaf, leaf * 0.44));
            p.restore();
        }
    }
    p.drawEllipse(end, length * 0.035, length * 0.035);
}

void rings(QPainter &p, QPointF c, double r, const QColor &colour)
{
    p.setPen(QPen(colour, std::max(1.5, r * 0.16)));
    p.setBrush(Qt::NoBrush);
    // The centres are 0.9 r apart, less than one diameter, so the circles interlock; the pair is
    // 2.9 r wide plus the stroke.
    p.drawEllipse(QPointF(c.x() - r * 0.45, c.y()), r, r);
    p.drawEllipse(QPointF(c.x() + r * 0.45, c.y()), r, r);
}

void perforations(QPainter &p, QSizeF page, double margin, const QColor &colour)
{
    const bool portrait = page.height() >= page.width();
    const double along = portrait ? page.height() : page.width();
    const double holeLong = margin * 0.58;
    const double holeShort = margin * 0.42;
    const double step = margin * 1.6;
    // Whole steps are counted first, then the row is centred so both ends keep the same gap. With
    // margin 20 and a long side of 1000 the step is 32, count is 30 and first is 36, which puts
    // the last hole at 964. The margin must be above zero, since the step is a divisor.
    const int count = int((along - margin) / step);
    const double first = (along - (count - 1) * step) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const double t = first + i * step;
        for (const double edge : {margin / 2, (portrait ? page.width() : page.height()) - margin / 2}) {
            const QRectF hole = portrait ? QRectF(edge - holeShort / 2, t - holeLong / 2, holeShort, holeLong)
                                         : QRectF(t - holeLong / 2, edge - holeShort / 2, holeLong, holeShort);
            p.drawRoundedRect(hole, holeShort * 0.25, holeShort * 0.25);
        }
    }
}

void confetti(QPainter &p, const QList<QRectF> &areas, int countPerArea, unsigned seed, const QList<QColor> &colours)
{
    unsigned state = seed;
    // Unsigned arithmetic wraps by definition, which this sequence relies on. Dropping the low 8
    // bits of a 32-bit state leaves 24 bits, so the result is at least 0 and below 1. The state
    // runs on from area to area, so adding a draw, a piece or an area moves everything placed
    // after it.
    const auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    p.setPen(Qt::NoPen);
    for (const QRectF &area : areas) {
        for (int i = 0; i < countPerArea; ++i) {
            const QPointF at(area.left() + next() * area.width(), area.top() + next() * area.height());
            // The list must not be empty, because its size is the divisor here.
            const QColor colour = colours[int(next() * colours.size()) % colours.size()];
            // The size is 18 to 40 percent of the area's shorter side. Only the centre is confined
            // to the area, so a piece can reach over the edge.
            const double size = std::min(area.width(), area.height()) * (0.18 + next() * 0.22);
            p.setBrush(colour);
            p.save();
            p.translate(at);
            p.rotate(next() * 180.0);
            if (i % 3 == 0)
                p.drawEllipse(QPointF(0, 0), size * 0.3, size * 0.3);
            else
                p.drawRoundedRect(QRectF(-size * 0.4, -size * 0.15, size * 0.8, size * 0.3), size * 0.05, size * 0.05);
            p.restore();
        }
    }
}

void outline(QPainter &p, const QRectF &rect, double width, double radius, const QColor &colour)
{
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves out by half the stroke. A width of 10 shifts
    // it by 5, and along the straight sides the stroke covers 0 to 10 pixels outside the
    // rectangle.
    const double half = width / 2;
    p.drawRoundedRect(rect.adjusted(-half, -half, half, half), radius, radius);
}

void tagline(QPainter &p, const QRectF &rect, const QString &text, const QString &family, int weight, bool italic,
             double maxSize, const QColor &colour)
{
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    double size = std::min(maxSize, rect.height() * 0.8);
    // Shrinks by 8 percent per round until the text takes at most 92 percent of the width. The
    // loop also stops once size is 6 or less, and a text that is still too wide is then drawn as
    // it is. A height of 50 with maxSize 60 starts at 40, then tries 36.8, set as 36 pixels.
    for (;;) {
        font.setPixelSize(std::max(1, int(size)));
        if (QFontMetricsF(font).horizontalAdvance(text) <= rect.width() * 0.92 || size <= 6)
            break;
        size *= 0.92;
    }
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter, text);
}

} // namespace make_frames
