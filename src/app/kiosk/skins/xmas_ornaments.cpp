/*
 * Paints the Christmas ornaments as vector shapes and builds the shade and clip paths that go with
 * them. XmasOrnament subclasses draw in fixed design coordinates: the base paint event scales the
 * painter, then calls paintDesign. The other widgets work out their geometry from their own size
 * on each paint. Bauble and Wreath also adopt a content widget and place it when they are resized.
 * Later shapes cover earlier ones, so the drawing order matters.
 */
#include "kiosk/skins/xmas_ornaments.h"

#include "kiosk/skins/xmas_colors.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace lumivare {

namespace {

constexpr qreal kPi = std::numbers::pi;

// Moves each channel the given share of the way to the target and keeps the first colour's alpha.
// A channel at 0.5 mixed with white at 0.22 becomes 0.5 + 0.5 x 0.22 = 0.61.
QColor mixed(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share), from.alphaF());
}

// The point at t on the curve that quadTo draws from a to b with control point c, so dots placed
// with it lie on a rope stroked from the same points.
QPointF onQuad(QPointF a, QPointF c, QPointF b, qreal t)
{
    const qreal u = 1 - t;
    return u * u * a + 2 * u * t * c + t * t * b;
}

// Uses the painter's current pen and brush. The list must hold at least one point, because the
// first is read without a check.
void polyline(QPainter &painter, std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    if (closed)
        path.closeSubpath();
    painter.drawPath(path);
}

} // namespace

XmasOrnament::XmasOrnament(QSizeF design, QWidget *parent) : QWidget(parent), design_(design)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Width and height scale separately, so the design stretches to fill the widget: the 200 x 300
// tree in a 100 x 300 widget is drawn at 0.5 across and 1 down.
void XmasOrnament::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width() / design_.width(), height() / design_.height());
    paintDesign(painter);
}

void GoldTree::paintDesign(QPainter &painter) const
{
    QPen line(xmas::gold, 2.4);
    line.setJoinStyle(Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    polyline(painter,
             {{100, 40},
              {40, 140},
              {72, 140},
              {24, 214},
              {62, 214},
              {12, 276},
              {188, 276},
              {138, 214},
              {176, 214},
              {128, 140},
              {160, 140}},
             true);
    polyline(painter, {{92, 276}, {92, 296}, {108, 296}, {108, 276}}, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::gold);
    // Each string is an end, a control point and an end. The curve goes only halfway to the
    // control point: the first string's middle is at (100, 138), not (100, 150).
    const std::array<std::array<QPointF, 3>, 3> strings{{{{{58, 128}, {100, 150}, {142, 124}}},
                                                         {{{40, 200}, {100, 228}, {160, 196}}},
                                                         {{{26, 262}, {100, 290}, {174, 258}}}}};
    for (const auto &s : strings)
        for (int i = 0; i <= 12; ++i)
            painter.drawEllipse(onQuad(s[0], s[1], s[2], i / 12.0), 1.2, 1.2);
    struct Ornament {
        QPointF at;
        bool gold;
    };
    for (const Ornament &o : {Ornament{{70, 135}, false}, Ornament{{100, 141}, true}, Ornament{{130, 132}, false},
                              Ornament{{58, 208}, true}, Ornament{{100, 216}, false}, Ornament{{142, 205}, true},
                              Ornament{{50, 270}, false}, Ornament{{100, 280}, true}, Ornament{{150, 268}, false}}) {
        painter.setBrush(o.gold ? xmas::gold : xmas::cream);
        painter.drawEllipse(o.at, 4, 4);
    }
    painter.setBrush(xmas::withAlpha(xmas::cream, 0.95));
    // Left x, right x and y of each patch. The curves reach half as far as their control points, 4
    // up and 3 down, so the first patch spans y 210 to 217 at its middle.
    for (const auto &[x1, x2, y] : std::array<std::array<qreal, 3>, 6>{
             {{24, 62, 214}, {138, 176, 214}, {40, 72, 140}, {128, 160, 140}, {12, 48, 276}, {152, 188, 276}}}) {
        QPainterPath lens(QPointF(x1, y));
        lens.quadTo((x1 + x2) / 2, y - 8, x2, y);
        lens.quadTo((x1 + x2) / 2, y + 6, x1, y);
        lens.closeSubpath();
        painter.drawPath(lens);
    }
    painter.setBrush(xmas::withAlpha(xmas::gold, 0.18));
    painter.drawEllipse(QPointF(100, 30), 22, 22);
    QPolygonF star;
    // Ten corners 36 degrees apart alternate between radius 16 and 7. Starting at -90 degrees puts
    // the first tip straight up, at (100, 16).
    for (int j = 0; j < 10; ++j) {
        const qreal angle = j * kPi / 5 - kPi / 2;
        const qreal distance = j % 2 == 0 ? 16 : 7;
        star << QPointF(100 + distance * std::cos(angle), 32 + distance * std::sin(angle));
    }
    painter.setBrush(xmas::gold);
    painter.drawPolygon(star);
}

void SantaHat::paintDesign(QPainter &painter) const
{
    QPainterPath body(QPointF(10, 62));
    body.quadTo(22, 4, 62, 6);
    body.quadTo(90, 10, 92, 37);
    body.quadTo(78, 24, 66, 29);
    body.quadTo(80, 48, 86, 62);
    body.closeSubpath();
    painter.fillPath(body, xmas::red);
    painter.save();
    // The clip keeps the dark band inside the hat. It has to be lifted before the brim and bobble,
    // which reach outside the body and would be cut.
    painter.setClipPath(body);
    painter.fillRect(QRectF(58, 0, 42, 80), xmas::withAlpha(xmas::darkRed, 0.6));
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::cream);
    painter.drawRoundedRect(QRectF(QPointF(0, 56), QPointF(98, 77)), 10.5, 10.5);
    painter.drawEllipse(QPointF(92, 38), 11, 11);
}

Present::Present(QColor box, QColor ribbon, QWidget *parent)
    : XmasOrnament({100, 100}, parent), box_(box), ribbon_(ribbon)
{
}

void Present::setColours(QColor box, QColor ribbon)
{
    if (box == box_ && ribbon == ribbon_)
        return;
    box_ = box;
    ribbon_ = ribbon;
    update();
}

void Present::paintDesign(QPainter &painter) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(box_);
    painter.drawRoundedRect(QRectF(QPointF(10, 40), QPointF(90, 98)), 5, 5);
    painter.drawRoundedRect(QRectF(QPointF(4, 28), QPointF(96, 44)), 5, 5);
    painter.setBrush(ribbon_);
    painter.drawRect(QRectF(QPointF(44, 28), QPointF(56, 98)));
    painter.drawRect(QRectF(QPointF(4, 33), QPointF(96, 39)));
    QPainterPath bow(QPointF(50, 26));
    bow.quadTo(34, 6, 26, 20);
    bow.quadTo(30, 30, 50, 26);
    bow.quadTo(66, 6, 74, 20);
    bow.quadTo(70, 30, 50, 26);
    painter.drawPath(bow);
}

void Bow::paintDesign(QPainter &painter) const
{
    QPainterPath loops(QPointF(70, 40));
    // The control points at y -6 lie above the design box, but the curve only bends towards them
    // and peaks near y 10.
    loops.quadTo(30, -6, 12, 18);
    loops.quadTo(2, 38, 70, 40);
    loops.quadTo(110, -6, 128, 18);
    loops.quadTo(138, 38, 70, 40);
    painter.fillPath(loops, xmas::red);
    QPainterPath tails(QPointF(70, 40));
    tails.quadTo(40, 50, 34, 86);
    tails.lineTo(50, 80);
    tails.quadTo(58, 58, 70, 44);
    tails.closeSubpath();
    tails.moveTo(70, 40);
    tails.quadTo(100, 50, 106, 86);
    tails.lineTo(90, 80);
    tails.quadTo(82, 58, 70, 44);
    tails.closeSubpath();
    painter.fillPath(tails, xmas::darkRed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::darkRed);
    // Drawn last so that the knot covers the place where loops and tails meet.
    painter.drawEllipse(QPointF(70, 40), 11, 11);
}

Garland::Garland(bool lights, QWidget *parent) : QWidget(parent), lights_(lights)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Restores the painter afterwards, so the caller's pen, brush and hints survive. The rope's height
// is in fractions of the area: it starts at 0.12, passes 0.42 in the middle and ends at 0.2.
void Garland::paint(QPainter &painter, QSizeF size, bool lights)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF a(0, 0.12 * h);
    const QPointF c(w / 2, 0.68 * h);
    const QPointF b(w, 0.2 * h);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rope(a);
    rope.quadTo(c, b);
    painter.strokePath(rope, QPen(xmas::gold, 2));
    if (lights) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(xmas::cream);
        for (const qreal t : {0.15, 0.36, 0.64, 0.85})
            painter.drawEllipse(onQuad(a, c, b, t), 3, 3);
    }
    painter.restore();
}

void Garland::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, size(), lights_);
}

DashedRing::DashedRing(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DashedRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(xmas::beige, 2));
    // One less than half the width leaves room for the outer half of the 2-wide pen. The dashes
    // span 9 degrees and start 18 degrees apart, so gaps and dashes are equally long.
    const qreal radius = width() / 2.0 - 1;
    const QRectF circle(QPointF(width() / 2.0 - radius, height() / 2.0 - radius), QSizeF(2 * radius, 2 * radius));
    // Qt counts arcs in sixteenths of a degree, anticlockwise; the dashes go clockwise from 3 o'clock.
    for (int i = 0; i < 20; ++i)
        painter.drawArc(circle, int(-i * 180.0 / 10 * 16), int(-180.0 / 20 * 16));
}

OrnamentWire::OrnamentWire(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OrnamentWire::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath wire(QPointF(0, 4));
    // Only the width stretches. With the ends at y 4 and the control point at y 40 the lowest
    // point is at y 22, whatever the width.
    wire.quadTo(width() / 2.0, 40, width(), 4);
    painter.strokePath(wire, QPen(QColor(0xFFC9A24A), 1.5));
}

Bauble::Bauble(qreal diameter, QColor colour, QWidget *content, QWidget *parent)
    : QWidget(parent), diameter_(diameter), colour_(colour), content_(content)
{
    // The attribute covers child widgets too, so the content takes no taps either.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(int(std::ceil(diameter)), int(std::ceil(diameter * 1.15)));
    if (content_)
        content_->setParent(this);
}

// The ball rests on the bottom edge and the cap takes the room above. At diameter 100 the widget
// is 100 x 115 and the ball starts at y 15. Painting and content placement share this box.
QRectF Bauble::ball() const
{
    return {0, height() - diameter_, diameter_, diameter_};
}

void Bauble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(xmas::gold);
    const qreal capWidth = 0.3 * diameter_;
    // The cap reaches 2 below the ball's top and is painted first, so the ball overlaps its lower
    // edge.
    painter.drawRoundedRect(QRectF((diameter_ - capWidth) / 2, 0, capWidth, 0.15 * diameter_ + 2), 2, 2);
    painter.setBrush(xmas::shade(colour_, ball()));
    painter.drawEllipse(ball());
}

void Bauble::resizeEvent(QResizeEvent *)
{
    if (content_)
        content_->setGeometry(ball().toRect());
}

Wreath::Wreath(qreal size, QWidget *content, QWidget *parent) : QWidget(parent), content_(content)
{
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    if (content_)
        content_->setParent(this);
}

void Wreath::resizeEvent(QResizeEvent *)
{
    if (!content_)
        return;
    // 26.4 of 132 is a fifth, so the content gets the middle 60 percent at every size. The widget
    // is square, so the width alone gives the scale.
    const qreal inset = 26.4 * width() / kDesign;
    content_->setGeometry(QRectF(rect()).adjusted(inset, inset, -inset, -inset).toRect());
}

void Wreath::paintEvent(QPaintEvent *)
{
    const qreal s = width() / kDesign;
    const QPointF c = QRectF(rect()).center();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 22-wide pen on a radius of 52 makes a band from 41 to 63, within the design's half-width
    // of 66.
    const qreal r = 52 * s;
    const QRectF circle(c - QPointF(r, r), QSizeF(2 * r, 2 * r));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xFF1C6B45), 22 * s));
    painter.drawEllipse(circle);
    QPen leaf(QColor(0xFF2E8B5E), 10 * s);
    leaf.setCapStyle(Qt::RoundCap);
    painter.setPen(leaf);
    // The leaves start 20 degrees apart and each spans 0.2 radians, about 11.5 degrees, plus its
    // round caps. Negative angles run clockwise.
    for (int i = 0; i < 18; ++i) {
        const qreal start = i * 2 * kPi / 18;
        painter.drawArc(circle, int(-start * 180 / kPi * 16), int(-0.2 * 180 / kPi * 16));
    }
    painter.setPen(Qt::NoPen);
    // Red berries stand 60 degrees apart from the top, with a gold one 30 degrees after each.
    for (int i = 0; i < 6; ++i) {
        const qreal angle = i * kPi / 3 - kPi / 2;
        painter.setBrush(xmas::red);
        painter.drawEllipse(c + 58 * s * QPointF(std::cos(angle), std::sin(angle)), 5 * s, 5 * s);
        painter.setBrush(xmas::gold);
        const qreal next = angle + kPi / 6;
        painter.drawEllipse(c + 58 * s * QPointF(std::cos(next), std::sin(next)), 3.5 * s, 3.5 * s);
    }
    // From here coordinates are design units from the centre. The berries already include centre
    // and scale, so this must come after them.
    painter.translate(c);
    painter.scale(s, s);
    QPainterPath tail(QPointF(-14, 54));
    tail.quadTo(-26, 72, -20, 76);
    tail.quadTo(-8, 66, 0, 56);
    tail.quadTo(8, 66, 20, 76);
    tail.quadTo(26, 72, 14, 54);
    tail.quadTo(0, 48, -14, 54);
    tail.closeSubpath();
    painter.fillPath(tail, xmas::red);
}

namespace xmas {

// The highlight sits up and to the left: a 100 x 100 box at the origin gives centre (35, 30) and
// radius 50. Beyond that radius the last, darkest stop continues.
QRadialGradient shade(const QColor &colour, const QRectF &box)
{
    // The centre is in alignment units of the box, the radius half its shorter side.
    const QPointF centre(box.center().x() - 0.3 * box.width() / 2, box.center().y() - 0.4 * box.height() / 2);
    QRadialGradient gradient(centre, std::min(box.width(), box.height()) / 2);
    gradient.setColorAt(0, mixed(colour, Qt::white, 0.22));
    gradient.setColorAt(0.55, colour);
    gradient.setColorAt(1, mixed(colour, Qt::black, 0.28));
    return gradient;
}

// The top corners are cut by fractions of the width, so their slant does not depend on the height;
// the lower ones curve over a fixed 28. The outline needs a width of at least 56 and a height of
// at least 28 + 0.08 x width, which is 44 at width 200.
QPainterPath tagShape(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0.14 * w, 0));
    path.lineTo(w - 0.14 * w, 0);
    path.lineTo(w, 0.08 * w);
    path.lineTo(w, h - 28);
    path.quadTo(w, h, w - 28, h);
    path.lineTo(28, h);
    path.quadTo(0, h, 0, h - 28);
    path.lineTo(0, 0.08 * w);
    path.closeSubpath();
    return path;
}

QPainterPath ribbonShape(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0, 0));
    path.lineTo(w, 0);
    path.lineTo(w, h);
    // The notch rises by 12 percent of the height: at height 50 its tip is at y 44.
    path.lineTo(w / 2, 0.88 * h);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}

} // namespace xmas

} // namespace lumivare
