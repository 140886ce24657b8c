#pragma once
// Which faces a stored choice of positions picks. The face picker shows the choice and the render
// narrows the portrait edits with it, so both answer through this one rule.

#include "engine/model/fraction_rect.h"

#include <QList>

#include <set>
#include <vector>

namespace lumivare {

// The indices of the faces that the positions (x0, y0, x1, y1, ... as fractions of the image; a
// trailing odd number is ignored) pick: each position picks the face whose box centre is nearest
// in units of that box's width and height (the first of equals), provided the squared distance
// in those units is below 1. A position far from every face picks nothing.
std::set<int> pickedFaces(const std::vector<FractionRect> &faces, const QList<double> &positions);

} // namespace lumivare
