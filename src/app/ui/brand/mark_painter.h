#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace lumivare::ui {

// The logo mark: a ring with a crown resting on it and a centre dot, drawn by code on a
// 1024 x 1024 design canvas (y downwards). The artwork box (250, 170)-(780, 850) is fitted into
// the middle of whatever box it is painted in.
class LumivareMarkPainter {
public:
    static constexpr QPointF kCentre{512, 590};
    static constexpr qreal kRingRadius = 209.5;
    static constexpr qreal kRingWidth = 63;
    static constexpr qreal kHoleRadius = 178;
    static constexpr qreal kDotRadius = 70;
    static constexpr qreal kCrownSoftening = 4;

    LumivareMarkPainter(QColor color, qreal dot) : color_(color), dot_(dot) {}

    QColor color() const { return color_; }
    qreal dot() const { return dot_; }

    // Paints into the box of that size whose top-left corner is the painter's origin.
    void paint(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const LumivareMarkPainter &old) const;

    // Design units to box coordinates: the artwork box fitted into the middle, proportions kept.
    static QTransform artworkTransform(QSizeF box);
    // The dot's radius in design units at that progress; it overshoots and settles.
    static qreal dotRadius(qreal dot);
    // Elastic-out easing with period 0.4.
    static qreal elasticOut(qreal t);

    // Shapes in design units, built once and shared.
    static const QPainterPath &crownPath();
    static const QPainterPath &hole();
    // The crown minus the hole, so the crown's base stops at the ring's inner edge.
    static const QPainterPath &crown();

private:
    QColor color_;
    qreal dot_;
};

// Appends the short clockwise arc of that radius from the path's current point to end.
void arcToPoint(QPainterPath &path, QPointF end, qreal radius);

} // namespace lumivare::ui
