#include "ui/theme/text_styles.h"

#include "ui/theme/studio_colors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

namespace lumivare::ui {

namespace {

// Qt has no fractional pixel size; at the 96 dpi reference a point is 4/3 of a logical pixel, and
// a desktop that enlarges its fonts scales every style alike.
constexpr qreal kPointsPerPixel = 72.0 / 96.0;

TextStyle style(const QString &family, qreal size, int weight, qreal letterSpacing, qreal height, const QColor &color)
{
    return TextStyle{.family = family,
                     .size = size,
                     .weight = weight,
                     .letterSpacing = letterSpacing,
                     .height = height,
                     .color = color};
}

} // namespace

QFont TextStyle::font() const
{
    QFont result = family.isEmpty() ? QApplication::font() : QFont(family);
    if (!family.isEmpty())
        result.setFamily(family);
    result.setPointSizeF(size * kPointsPerPixel);
    result.setWeight(QFont::Weight(weight));
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

qreal TextStyle::lineHeight() const
{
    if (height > 0)
        return size * height;
    return QFontMetricsF(font()).lineSpacing();
}

TextStyles buildTextStyles(const StudioColors &c, bool kiosk, const QString &f)
{
    // The standard type scale (size, weight, letter spacing, line height), with the studio's
    // own sizes, weights and colours where they differ.
    TextStyles t;
    t.displayLarge = style(f, 57, 400, -0.25, 64.0 / 57, c.text);
    t.displayMedium = style(f, 45, 400, 0, 52.0 / 45, c.text);
    t.displaySmall = style(f, 36, 400, 0, 44.0 / 36, c.text);
    t.headlineLarge = style(f, 32, 400, 0, 40.0 / 32, c.text);
    t.headlineMedium = style(f, 28, 400, 0, 36.0 / 28, c.text);
    t.headlineSmall = style(f, kiosk ? 24 : 22, 500, -0.2, 32.0 / 24, c.text);
    t.titleLarge = style(f, 18, 500, 0, 28.0 / 22, c.text);
    t.titleMedium = style(f, 15, 500, 0.15, 24.0 / 16, c.text);
    t.titleSmall = style(f, 13, 500, 0.1, 20.0 / 14, c.text);
    t.bodyLarge = style(f, 15, 400, 0.5, 1.4, c.text);
    t.bodyMedium = style(f, kiosk ? 14 : 13, 400, 0.25, 1.4, c.text);
    t.bodySmall = style(f, 12, 400, 0.4, 1.4, c.textMuted);
    t.labelLarge = style(f, kiosk ? 14 : 13, 500, 0.1, 20.0 / 14, c.text);
    t.labelMedium = style(f, 12, 500, 0.5, 16.0 / 12, c.text);
    t.labelSmall = style(f, kiosk ? 10.5 : 10, 500, kiosk ? 1.4 : 1.2, 16.0 / 11, c.textMuted);
    return t;
}

void applyTextStyle(QWidget &widget, const TextStyle &style)
{
    widget.setFont(style.font());
    if (style.color.isValid()) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, style.color);
        palette.setColor(QPalette::Text, style.color);
        palette.setColor(QPalette::ButtonText, style.color);
        widget.setPalette(palette);
    }
}

} // namespace lumivare::ui
