#pragma once

#include <QColor>
#include <QList>

class QPainter;

namespace lumivare::ui {

// Draws one glyph in a 24 x 24 box at the origin (the icon font's design grid), in the colour.
using GlyphDrawing = void (*)(QPainter &painter, const QColor &color);

// Our drawing of a code point that the icon font lacks, or nullptr when we draw none.
GlyphDrawing paintedGlyph(char32_t codePoint);

// Every code point we draw ourselves, in ascending order.
QList<char32_t> paintedCodePoints();

} // namespace lumivare::ui
