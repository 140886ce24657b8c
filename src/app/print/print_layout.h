#pragma once

#include "print/print_size.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <vector>

namespace lumivare {

// Where the image lands in one cell of a page, in points from the page's top-left corner.
// The image is centred on the cell, turned a quarter turn counter-clockwise on paper when
// `turned`, scaled to `drawnSize` (its size before turning: covering the cell, or for a strip
// fitting inside it) and clipped to it.
struct PrintPlacement {
    QRectF cell;
    bool turned = false;
    QSizeF drawnSize;
};

// A strip (longer side over 2.5 times the shorter) on 4 x 6 paper is printed twice side by
// side, as two 2 x 6 strips on one sheet.
bool usesPairLayout(QSize imageSize, PrintSize size);

// The cells of one page for an image of the given displayed size (a missing side counts as 1).
std::vector<PrintPlacement> layoutPage(QSize imageSize, PrintSize size);

} // namespace lumivare
