#include "print/print_layout.h"

#include <algorithm>

namespace lumivare {

namespace {

QSizeF displayedSize(QSize imageSize)
{
    return QSizeF(std::max(imageSize.width(), 1), std::max(imageSize.height(), 1));
}

PrintPlacement place(QSizeF image, const QRectF &cell)
{
    const bool imageLandscape = image.height() < image.width();
    const bool cellLandscape = cell.width() > cell.height();
    const bool turned = imageLandscape != cellLandscape;
    // A turned image covers the cell with its sides swapped.
    const QSizeF box = turned ? cell.size().transposed() : cell.size();
    const double scale = std::max(box.width() / image.width(), box.height() / image.height());
    return PrintPlacement{cell, turned, image * scale};
}

} // namespace

bool usesPairLayout(QSize imageSize, PrintSize size)
{
    const QSizeF image = displayedSize(imageSize);
    const double longer = std::max(image.width(), image.height());
    const double shorter = std::min(image.width(), image.height());
    return size == PrintSize::in4x6 && longer > 2.5 * shorter;
}

std::vector<PrintPlacement> layoutPage(QSize imageSize, PrintSize size)
{
    const QSizeF image = displayedSize(imageSize);
    const QSizeF page = pagePoints(size);
    if (!usesPairLayout(imageSize, size))
        return {place(image, QRectF(QPointF(0, 0), page))};
    const double half = page.width() / 2;
    return {place(image, QRectF(0, 0, half, page.height())), place(image, QRectF(half, 0, half, page.height()))};
}

} // namespace lumivare
