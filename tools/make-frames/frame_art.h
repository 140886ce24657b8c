#pragma once
// The artwork of the built-in frame styles: transparent overlays with opaque decoration around
// the photo cells, and the chooser previews.

#include "booth/core/strip_layout.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace make_frames {

struct FrameGeometry {
    QSizeF page;
    double margin = 0;
    QList<QRectF> cells;
    QList<QRectF> footers;
    std::optional<QRectF> topBand;
    std::optional<QRectF> rightBand;
};

FrameGeometry stripGeometry(lumivare::StripLayout layout);
// The single-photo overlay: a 3:2 page with one large window.
FrameGeometry photoGeometry();

// The overlay of the style at the page size of the geometry, transparent inside the cells.
QImage overlay(const QString &styleId, const FrameGeometry &geometry);
// The overlay over placeholder photos on the style's paper, scaled to the width.
QImage preview(const QString &styleId, quint32 background, const FrameGeometry &geometry, int width);

} // namespace make_frames
