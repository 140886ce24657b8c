#pragma once
// The caption of a strip: centred, demi-bold lines that end in "…" when the text does not fit.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

// Dark text (0xFF1A1A1A) on paper whose relative luminance is at least 0.4, white on darker paper.
QColor captionColor(const QColor &background);
// The relative luminance of the colour (sRGB, 0 to 1).
double relativeLuminance(const QColor &colour);

// The text broken into at most maxLines lines of the width; when it needs more, the last one
// ends in "…".
QStringList captionLines(const QString &text, const QFont &font, double width, int maxLines);

// Paints the lines centred in the rectangle, as a block centred vertically.
void paintLines(QPainter &painter, const QStringList &lines, const QFont &font, const QRectF &rect);

// A strip caption into the rectangle: without a size, the smaller of 0.26 × its height and
// 0.12 × its width and at most two lines; with one, that size and one line.
void paintCaption(QPainter &painter, const QString &text, const QRectF &rect, const QColor &background,
                  std::optional<double> size = std::nullopt);

} // namespace lumivare
