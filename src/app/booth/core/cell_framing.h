#pragma once

#include <QHashFunctions>
#include <QRectF>
#include <QSizeF>

namespace lumivare {

// Which part of a photo fills a cell. (0, 0, 1) is the centred cover crop, the only one in use;
// zoom divides the crop size.
struct CellFraming {
    double offsetX = 0;
    double offsetY = 0;
    double zoom = 1;

    bool operator==(const CellFraming &) const = default;

    // The source rectangle, in image pixels, that covers a cell of the size (only its aspect counts).
    QRectF crop(double imageWidth, double imageHeight, QSizeF cell) const;
};

inline size_t qHash(const CellFraming &framing, size_t seed = 0) noexcept
{
    return qHashMulti(seed, framing.offsetX, framing.offsetY, framing.zoom);
}

} // namespace lumivare
