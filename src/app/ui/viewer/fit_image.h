#pragma once

#include <QRectF>
#include <QSizeF>

namespace lumivare::ui {

// Where an image of the given size lies when fitted whole ("contain") and centred in a box whose
// top-left corner is the origin. Tool overlays map pointer positions to image fractions with it.
// An empty image or box gives an empty rectangle at the box's centre.
QRectF fitImage(const QSizeF &image, const QSizeF &box);

} // namespace lumivare::ui
