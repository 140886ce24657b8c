#pragma once
// Composing a strip page: the photos in the layout's cells on the paper colour, an optional
// overlay frame and an optional caption, as print JPEG bytes (600 pixels per inch).

#include "booth/core/strip_layout.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

// Photos fill the cells in order and repeat from the first when there are fewer than cells (extra
// ones are ignored); every panel shows the same photos. Decoding, drawing and encoding run on a
// worker thread. Throws ArgumentError "No photos" for an empty list, a file error for a photo or
// overlay that cannot be read. Nothing is written to disk.
QCoro::Task<QByteArray> composeStrip(QStringList imagePaths, StripLayout layout, QColor background,
                                     std::optional<QString> caption = std::nullopt,
                                     std::optional<QString> framePath = std::nullopt);

// The page at two pixels per layout pixel, drawn on the calling thread.
QImage renderStrip(const QStringList &imagePaths, StripLayout layout, const QColor &background,
                   const std::optional<QString> &caption, const std::optional<QString> &framePath);

} // namespace lumivare
