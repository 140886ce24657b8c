/*
 * Builds the kiosk's text styles by laying fixed rows of sizes and weights over the theme's body
 * text. The rows that ask for it then pass through the skin's display font, which overrides part
 * of what the row has set. Theme and skin are looked up from the given place at each call, so a
 * style kept by a caller does not follow a later change of look.
 */
#include "kiosk/controls/kiosk_type.h"

#include "kiosk/controls/kiosk_fonts.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/looks/kiosk_skin.h"
#include "ui/theme/studio_theme.h"

#include <algorithm>
#include <optional>

namespace lumivare {

namespace {

constexpr qreal kSizeWhenNone = 14;

// A row of the kiosk type table; unset values keep those of the theme's body text.
struct KioskTypeRow {
    qreal size;
    std::optional<int> weight{};
    std::optional<qreal> height{};
    std::optional<qreal> letterSpacing{};
    bool muted;
    bool displayFont;
};

// Starts from a copy of the theme's body style, so whatever a row leaves unset, the family
// included, comes from the theme. The display font is applied last because it works from the row's
// size and must win over its weight and letter spacing.
ui::TextStyle kioskStyle(const QWidget *place, const KioskTypeRow &row)
{
    const ui::StudioThemeData &theme = ui::StudioTheme::of(place);
    ui::TextStyle style = theme.text.bodyMedium;
    style.size = row.size;
    style.weight = row.weight.value_or(style.weight);
    style.height = row.height.value_or(style.height);
    style.letterSpacing = row.letterSpacing.value_or(style.letterSpacing);
    style.color = row.muted ? theme.colors.textMuted : theme.colors.text;
    return row.displayFont ? display(KioskSkinContext::skin(place), style) : style;
}

} // namespace

ui::TextStyle display(const KioskSkin &skin, const ui::TextStyle &style)
{
    if (!skin.displayFont)
        return style;
    // The fonts are registered before a style names one of their families, so that the family can
    // be found when the style is used.
    KioskFonts::ensureRegistered();
    const qreal size = style.size > 0 ? style.size : kSizeWhenNone;
    ui::TextStyle result = style;
    result.family = *skin.displayFont;
    result.weight = 900;
    // The optical size follows the text size within the clamp: 60 stays 60, 6 becomes 9 and 200
    // becomes 144.
    result.variations = {{QStringLiteral("wght"), 900}, {QStringLiteral("opsz"), std::clamp<qreal>(size, 9, 144)}};
    for (const FontAxis &axis : skin.displayAxes)
        result.variations.append(axis);
    // Replaces the spacing the style came with, in proportion to the size: 60 gives -1.5, 38 gives
    // -0.95.
    result.letterSpacing = -0.025 * size;
    return result;
}

ui::TextStyle wordmarkStyle(const KioskSkin &skin, const ui::TextStyle &style)
{
    // This fallback may change nothing either: with neither font in the skin, the style comes back
    // as given.
    if (!skin.wordmarkFont)
        return display(skin, style);
    KioskFonts::ensureRegistered();
    ui::TextStyle result = style;
    result.family = *skin.wordmarkFont;
    // Only family and weight change here; size, line height, letter spacing and variations stay
    // those of the given style.
    result.weight = 400;
    return result;
}

ui::TextStyle KioskType::display(const QWidget *place)
{
    // The weight of 700 shows only under a skin without a display font, since that font sets 900;
    // size and line height hold in both cases.
    return kioskStyle(place, {.size = 60, .weight = 700, .height = 1.05, .muted = false, .displayFont = true});
}

ui::TextStyle KioskType::title(const QWidget *place)
{
    return kioskStyle(place, {.size = 38, .weight = 700, .height = 1.15, .muted = false, .displayFont = true});
}

ui::TextStyle KioskType::body(const QWidget *place)
{
    return kioskStyle(place, {.size = 20, .height = 1.4, .muted = true, .displayFont = false});
}

ui::TextStyle KioskType::bodyStrong(const QWidget *place)
{
    return kioskStyle(place, {.size = 18, .weight = 600, .height = 1.4, .muted = false, .displayFont = false});
}

ui::TextStyle KioskType::small(const QWidget *place)
{
    return kioskStyle(place, {.size = 16, .height = 1.35, .muted = true, .displayFont = false});
}

ui::TextStyle KioskType::label(const QWidget *place)
{
    return kioskStyle(place, {.size = 15, .weight = 500, .letterSpacing = 1.4, .muted = true, .displayFont = false});
}

} // namespace lumivare
