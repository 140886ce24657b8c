#pragma once
// One stroke of the object eraser, as the viewer's eraser records it.

#include <QList>
#include <QPointF>

namespace lumivare {

struct EraseStroke {
    // The stroke's positions in order, each as fractions 0..1 of the photo's width and height.
    QList<QPointF> points;
    // The brush radius as a fraction of the photo's longer side, fixed when the stroke began.
    double radius = 0;

    bool operator==(const EraseStroke &) const = default;
};

using EraseStrokes = QList<EraseStroke>;

} // namespace lumivare
