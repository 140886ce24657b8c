#include "print/print_layout.h"

#include <algorithm>

namespace lumivare {

namespace {

QSizeF displayedSize(QSize imageSize)
{
    return QSizeF(std::max(imageSize.width(), 1), std::max(imageSize.height(), 1));
}

bool isStrip(QSizeF image)
{
    const double longer = std::max(image.width(), image.height());
    const double shorter = std::min(image.width(), image.height());
    return longer > 2.5 * shorter;
}

// A photo covers the cell; a strip is fitted whole, since cutting it to the shape of other paper
// would cut off its first and last frames. Where the shapes agree the two are the same.
PrintPlacement place(QSizeF image, const QRectF &cell)
{
    const bool imageLandscape = image.height() < image.width();
    const bool cellLandscape = cell.width() > cell.height();
    const bool turned = imageLandscape != cellLandscape;
    // A turned image is placed with the cell's sides swapped.
    const QSizeF box = turned ? cell.size().transposed() : cell.size();
    const double across = box.width() / image.width();
    const double down = box.height() / image.height();
    const double scale = isStrip(image) ? std::min(across, down) : std::max(across, down);
    return PrintPlacement{cell, turned, image * scale};
}

} // namespace

bool usesPairLayout(QSize imageSize, PrintSize size)
{
    return size == PrintSize::in4x6 && isStrip(displayedSize(imageSize));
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
