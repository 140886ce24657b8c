/*
 * Builds complete themes and finds the one in force at a widget. buildTheme derives every part
 * from one set of named colours, so the parts agree with each other. The lookups all rest on find,
 * which walks from the widget up through its parents and then tries the application; of turns a
 * missing theme into an exception, and colors and text go through of.
 */
#include "ui/theme/studio_theme.h"

#include "base/errors.h"
#include "ui/theme/theme_holder.h"

#include <QApplication>
#include <QWidget>

namespace lumivare::ui {

namespace {

// There are more roles than named colours, so several roles share one: the five container levels
// are all panel, and tertiary equals secondary. The background, inverse, ok and warn colours have
// no role here and are read from StudioColors.
ColorScheme schemeFrom(const StudioColors &c)
{
    return ColorScheme{
        .primary = c.accent,
        .onPrimary = c.onAccent,
        .primaryContainer = c.accentSoft,
        .onPrimaryContainer = c.accent,
        .secondary = c.text,
        .onSecondary = c.onAccent,
        .secondaryContainer = c.accentSoft,
        .onSecondaryContainer = c.text,
        .tertiary = c.text,
        .tertiaryContainer = c.accentSoft,
        .onTertiaryContainer = c.text,
        .surface = c.surface,
        .onSurface = c.text,
        .onSurfaceVariant = c.textMuted,
        .outline = c.line,
        .outlineVariant = c.line,
        .surfaceContainerLowest = c.panel,
        .surfaceContainerLow = c.panel,
        .surfaceContainer = c.panel,
        .surfaceContainerHigh = c.panel,
        .surfaceContainerHighest = c.panel,
        .error = c.danger,
    };
}

} // namespace

StudioThemeData buildTheme(Brightness brightness, bool kiosk, const ThemeOptions &options)
{
    StudioThemeData theme;
    theme.brightness = brightness;
    theme.kiosk = kiosk;
    theme.fontFamily = options.fontFamily;
    theme.radius = options.radius;
    // Colours given in the options win over the brightness, which is then merely recorded in the
    // theme. They must be settled first, because the steps below read them.
    theme.colors =
        options.colors.value_or(brightness == Brightness::dark ? StudioColors::dark() : StudioColors::light());
    theme.scheme = schemeFrom(theme.colors);
    theme.pageBackground = theme.colors.background;
    theme.text = buildTextStyles(theme.colors, kiosk, options.fontFamily);
    // Needs theme.text from the line before, as the control looks copy their text styles from it.
    theme.controls = buildControlStyles(theme.colors, theme.text, kiosk, options.radius);
    return theme;
}

const StudioThemeData *StudioTheme::find(const QWidget *place)
{
    // Starts at the widget itself, so its own theme wins over a parent's. A null place skips the
    // loop.
    for (const QWidget *widget = place; widget; widget = widget->parentWidget())
        if (const ThemeHolder *holder = ThemeHolder::on(widget))
            return &holder->theme();
    // qApp is null while no application object exists.
    if (qApp)
        if (const ThemeHolder *holder = ThemeHolder::on(qApp))
            return &holder->theme();
    return nullptr;
}

const StudioThemeData &StudioTheme::of(const QWidget *place)
{
    if (const StudioThemeData *theme = find(place))
        return *theme;
    // A reference cannot express "none", so callers that can do without a theme use find.
    throw StateError(QStringLiteral("No studio theme is applied at this place"));
}

const StudioColors &StudioTheme::colors(const QWidget *place)
{
    return of(place).colors;
}

const TextStyles &StudioTheme::text(const QWidget *place)
{
    return of(place).text;
}

} // namespace lumivare::ui
