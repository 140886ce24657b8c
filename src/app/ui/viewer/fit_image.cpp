/*
 * Fits by the smaller of the two side ratios, after answering empty sizes that would divide by
 * zero.
 */
#include "ui/viewer/fit_image.h"

#include <algorithm>

namespace lumivare::ui {

QRectF fitImage(const QSizeF &image, const QSizeF &box)
{
    if (image.width() <= 0 || image.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QRectF(QPointF(std::max(0.0, box.width()) / 2, std::max(0.0, box.height()) / 2), QSizeF());
    // 4000 x 3000 in 800 x 800 takes 0.2 and gives 800 x 600 at (0, 100).
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF((box.width() - width) / 2, (box.height() - height) / 2, width, height);
}

} // namespace lumivare::ui
