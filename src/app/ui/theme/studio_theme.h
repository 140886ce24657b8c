#pragma once

#include "ui/theme/control_styles.h"
#include "ui/theme/studio_colors.h"
#include "ui/theme/text_styles.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace lumivare::ui {

enum class Brightness { light, dark };

// The colour roles that controls read, set from the named colours.
struct ColorScheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, tertiaryContainer, onTertiaryContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor outline, outlineVariant;
    // The five surface-container levels, lowest to highest.
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor error;

    bool operator==(const ColorScheme &other) const = default;
};

// One complete theme: what every screen takes its colours, type and control shapes from.
struct StudioThemeData {
    Brightness brightness = Brightness::light;
    bool kiosk = false;
    QString fontFamily; // empty: the application's default font
    qreal radius = 4;   // corners of buttons and text fields
    StudioColors colors;
    ColorScheme scheme;
    QColor pageBackground;
    TextStyles text;
    ControlStyles controls;
};

struct ThemeOptions {
    std::optional<StudioColors> colors{}; // default: the built-in set of the brightness
    QString fontFamily{};                 // default: the application's default font
    qreal radius = 4;
};

// The one routine that makes every theme. kiosk: the larger touch variant of the customer-facing
// kiosk and event screens; false for the studio screens.
StudioThemeData buildTheme(Brightness brightness, bool kiosk, const ThemeOptions &options = {});

// The theme in force at a place in the widget tree: the nearest one applied to the widget or an
// ancestor (applyTheme), else the application's. A screen without a theme is a programming
// error: of, colors and text throw StateError then.
class StudioTheme {
public:
    static const StudioThemeData &of(const QWidget *place);
    static const StudioColors &colors(const QWidget *place);
    static const TextStyles &text(const QWidget *place);
    // Like of, but nullptr when no theme is in force.
    static const StudioThemeData *find(const QWidget *place);
};

} // namespace lumivare::ui
