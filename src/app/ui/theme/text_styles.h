#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <utility>

class QWidget;

namespace lumivare::ui {

struct StudioColors;

// One text style. Sizes and letter spacing are in logical pixels.
struct TextStyle {
    QString family; // empty: the application's default font
    qreal size = 14;
    int weight = 400; // 100..900, 500 is medium
    qreal letterSpacing = 0;
    qreal height = 0; // line height as a multiple of the size; 0: the font's own
    QColor color;     // invalid: the surrounding text colour
    // Variable-font axes by tag ("wght", "opsz"), in order. Qt 6.4 cannot set font axes, so font()
    // leaves them out; the fonts shipped for them are static instances of the wanted weight.
    QList<std::pair<QString, qreal>> variations{};

    // The font of the style (the colour and line height are not part of a QFont).
    QFont font() const;
    // Line height in logical pixels (the font's own line spacing when height is 0).
    qreal lineHeight() const;

    bool operator==(const TextStyle &other) const = default;
};

// The type scale of a theme.
struct TextStyles {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const TextStyles &other) const = default;
};

// The type scale for the studio screens or, with kiosk, the larger touch variant.
TextStyles buildTextStyles(const StudioColors &colors, bool kiosk, const QString &family);

// Gives the widget the style's font and, when the style has one, its text colour.
void applyTextStyle(QWidget &widget, const TextStyle &style);

} // namespace lumivare::ui
