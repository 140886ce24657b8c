/*
 * Computes the centred part of a photo that fills a cell without distortion.
 */
#include "booth/core/cell_framing.h"

#include <algorithm>

namespace lumivare {

QRectF CellFraming::crop(double imageWidth, double imageHeight, QSizeF cell) const
{
    const double ratio = cell.width() / cell.height();
    // A 6000 x 4000 photo in a square cell gives 4000 x 4000, starting at x 1000.
    const double width = std::min(imageWidth, imageHeight * ratio) / zoom;
    const double height = width / ratio;
    return QRectF((imageWidth - width) / 2, (imageHeight - height) / 2, width, height);
}

} // namespace lumivare
