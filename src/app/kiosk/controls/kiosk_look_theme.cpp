/*
 * Turns a look into what its screens read: a built studio theme paired with the look's skin. One
 * path builds the light screens theme and another the dark shooting theme, and a last step puts
 * the pair on a widget tree. Both paths register the fonts first, because the skin's body font may
 * be one of the aliased names.
 */
#include "kiosk/controls/kiosk_look_theme.h"

#include "kiosk/controls/kiosk_fonts.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/looks/kiosk_theme.h"
#include "ui/theme/apply_theme.h"

namespace lumivare {

// A role added on one side only would silently go missing here.
static_assert(sizeof(KioskPalette) == sizeof(ui::StudioColors));

// Fields are matched by name, so the palette may declare its roles in another order.
ui::StudioColors studioColorsOf(const KioskPalette &p)
{
    return ui::StudioColors{
        .background = p.background,
        .surface = p.surface,
        .panel = p.panel,
        .line = p.line,
        .text = p.text,
        .textMuted = p.textMuted,
        .accent = p.accent,
        .onAccent = p.onAccent,
        .accentSoft = p.accentSoft,
        .inverse = p.inverse,
        .onInverse = p.onInverse,
        .ok = p.ok,
        .warn = p.warn,
        .danger = p.danger,
    };
}

KioskLookTheme screens(const KioskTheme &look)
{
    KioskFonts::ensureRegistered();
    ui::ThemeOptions options;
    if (look.colors)
        options.colors = studioColorsOf(*look.colors);
    options.fontFamily = look.skin.bodyFont.value_or(QString());
    options.radius = look.skin.controlRadiusOrDefault();
    return {ui::buildTheme(ui::Brightness::light, true, options), look.skin};
}

KioskLookTheme shooting(const KioskTheme &look)
{
    if (!look.darkShooting)
        return screens(look);
    KioskFonts::ensureRegistered();
    ui::ThemeOptions options;
    // The look's palette and control radius stay out of the dark theme, yet the skin returned
    // beside it is the full one.
    options.fontFamily = look.skin.bodyFont.value_or(QString());
    return {ui::buildTheme(ui::Brightness::dark, true, options), look.skin};
}

void applyKioskTheme(QWidget &root, const KioskLookTheme &look)
{
    ui::applyTheme(root, look.theme);
    KioskSkinContext::place(root, look.skin);
}

} // namespace lumivare
