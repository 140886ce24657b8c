/*
 * Builds the mark's shapes in fixed design units and paints them through one transform that fits
 * the artwork into the target box. The crown outline gets its rounded tips from arcToPoint() and
 * then has the ring's hole cut out of it. The paths are cached for the whole process, while colour
 * and dot progress belong to each painter.
 */
#include "ui/brand/mark_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare::ui {

namespace {

constexpr QRectF kArtwork(250, 170, 530, 680);
constexpr qreal kCornerRadius = 12;

// Each segment starts where the previous one ended, so the order of the calls is the shape.
// Closing the path draws the slanted base from (715, 458) back to (380, 395).
QPainterPath buildCrownPath()
{
    QPainterPath path(QPointF(380, 395));
    path.lineTo(383, 205);
    arcToPoint(path, QPointF(404, 198), kCornerRadius);
    path.lineTo(473, 297);
    path.lineTo(576, 188);
    arcToPoint(path, QPointF(596, 192), kCornerRadius);
    path.lineTo(645, 333);
    path.lineTo(748, 272);
    arcToPoint(path, QPointF(765, 286), kCornerRadius);
    path.lineTo(715, 458);
    path.closeSubpath();
    return path;
}

QPainterPath buildHole()
{
    QPainterPath path;
    path.addEllipse(LumivareMarkPainter::kCentre, LumivareMarkPainter::kHoleRadius, LumivareMarkPainter::kHoleRadius);
    return path;
}

} // namespace

void arcToPoint(QPainterPath &path, QPointF end, qreal radius)
{
    // The endpoint form of an arc (short arc, clockwise on screen) turned into centre and angles.
    const QPointF start = path.currentPosition();
    const qreal hx = (start.x() - end.x()) / 2;
    const qreal hy = (start.y() - end.y()) / 2;
    const qreal halfChord2 = hx * hx + hy * hy;
    // Equal endpoints leave no chord to build on, and the division below would be by zero.
    if (halfChord2 == 0)
        return;
    const qreal r = std::max(radius, std::sqrt(halfChord2)); // too small a radius grows to fit
    const qreal k = std::sqrt(std::max<qreal>(0, (r * r - halfChord2) / halfChord2));
    // The centre lies on the chord's perpendicular bisector, k half-chords from its middle. From
    // (576, 188) to (596, 192) with radius 12, halfChord2 is 104, k about 0.62 and the centre
    // about (584.8, 196.2), below the chord, so the arc bulges upwards.
    const QPointF centre(k * hy + (start.x() + end.x()) / 2, -k * hx + (start.y() + end.y()) / 2);
    const qreal from = std::atan2(start.y() - centre.y(), start.x() - centre.x());
    const qreal to = std::atan2(end.y() - centre.y(), end.x() - centre.x());
    qreal sweep = to - from;
    // atan2 jumps at half a turn: from 170 to -170 degrees gives -340, which becomes the clockwise
    // sweep of 20.
    if (sweep < 0)
        sweep += 2 * std::numbers::pi;
    // Qt counts angles counter-clockwise on screen, in degrees.
    const qreal degrees = 180 / std::numbers::pi;
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -from * degrees, -sweep * degrees);
    path.lineTo(end); // the curve approximation ends a hair off; the next segment starts exactly here
}

const QPainterPath &LumivareMarkPainter::crownPath()
{
    // Built on the first call, which also lets crown() use the other two shapes without depending
    // on any static initialisation order.
    static const QPainterPath path = buildCrownPath();
    return path;
}

const QPainterPath &LumivareMarkPainter::hole()
{
    static const QPainterPath path = buildHole();
    return path;
}

const QPainterPath &LumivareMarkPainter::crown()
{
    static const QPainterPath path = crownPath().subtracted(hole());
    return path;
}

QTransform LumivareMarkPainter::artworkTransform(QSizeF box)
{
    const qreal s = std::min(box.width() / kArtwork.width(), box.height() / kArtwork.height());
    QTransform transform;
    // The offset is already in box units because scale() comes after translate(). A 100 x 100 box
    // gives s of about 0.147, limited by the height, and leaves about 11 units free on either
    // side.
    transform.translate((box.width() - kArtwork.width() * s) / 2 - kArtwork.left() * s,
                        (box.height() - kArtwork.height() * s) / 2 - kArtwork.top() * s);
    transform.scale(s, s);
    return transform;
}

// Gives 0 at t = 0, peaks near 1.25 around t = 0.2 and ends at 1 + 1/1024, not exactly 1.
qreal LumivareMarkPainter::elasticOut(qreal t)
{
    const qreal period = 0.4;
    return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi / period) + 1;
}

qreal LumivareMarkPainter::dotRadius(qreal dot)
{
    // Progress above 1 counts as 1, and the lower bound stops a negative progress from giving a
    // negative radius.
    return kDotRadius * std::max<qreal>(0, elasticOut(std::min<qreal>(dot, 1)));
}

void LumivareMarkPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    // Combined with the painter's present transform, not replacing it, so a caller's translation
    // still places the mark.
    painter.setTransform(artworkTransform(size), true);
    painter.setRenderHint(QPainter::Antialiasing);

    // The stroke covers radii 178 to 241 (209.5 ± 31.5), so its inner edge is the hole cut from
    // the crown.
    painter.setPen(QPen(color_, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(kCentre, kRingRadius, kRingRadius);

    if (dot_ > 0) {
        const qreal radius = dotRadius(dot_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(kCentre, radius, radius);
    }

    // Filled, then stroked in the same colour with round joins, which softens the points.
    painter.setPen(QPen(color_, kCrownSoftening, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(color_);
    painter.drawPath(crown());
    painter.restore();
}

bool LumivareMarkPainter::shouldRepaint(const LumivareMarkPainter &old) const
{
    return old.color_ != color_ || old.dot_ != dot_;
}

} // namespace lumivare::ui
