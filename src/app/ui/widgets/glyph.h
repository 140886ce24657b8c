#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace lumivare::ui {

// The icons of every screen, named by their code point in the icon font (Material Icons, compiled
// into the program and registered on first use). The few code points the font lacks are drawn by
// our own painter code (painted_glyphs.h); the font's own glyph wins where it has one.
// UI thread only.
class Glyph {
public:
    // The family of the registered icon font; empty when the font could not be loaded.
    static QString fontFamily();
    // The icon font at a pixel size, never merged with other fonts.
    static QFont font(qreal pixelSize);

    // Whether the font's character map has the code point.
    static bool inFont(char32_t codePoint);
    // Whether we draw the code point ourselves.
    static bool isPainted(char32_t codePoint);
    static bool exists(char32_t codePoint) { return inFont(codePoint) || isPainted(codePoint); }

    // Paints the glyph centred in the box, as large as the box's shorter side, in the colour.
    // A code point that does not exist paints nothing (and logs once).
    static void paint(QPainter &painter, const QRectF &box, char32_t codePoint, const QColor &color);

    // The glyph alone on a transparent square of `size` logical pixels.
    static QPixmap pixmap(char32_t codePoint, int size, const QColor &color, qreal devicePixelRatio = 1);
    // An icon for buttons: `color` normally, `disabled` (when valid) for a disabled button.
    static QIcon icon(char32_t codePoint, int size, const QColor &color, const QColor &disabled = {});
};

} // namespace lumivare::ui
