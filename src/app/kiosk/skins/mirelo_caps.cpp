/*
 * Builds a text style from the skin and theme found at the given widget; they are looked up anew
 * on every call.
 */
#include "kiosk/skins/mirelo_caps.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "ui/theme/studio_theme.h"

namespace lumivare {

namespace {

constexpr qreal kSpacingShare = 0.12;
constexpr int kCapsWeight = 700;

} // namespace

ui::TextStyle mireloCaps(const QWidget *place, qreal size, std::optional<int> weight, std::optional<QColor> color)
{
    const KioskSkin skin = KioskSkinContext::skin(place);
    ui::TextStyle style;
    style.family = skin.bodyFont.value_or(QString());
    style.size = size;
    style.weight = weight.value_or(kCapsWeight);
    // Spacing grows with the size: 16 gives 1.92.
    style.letterSpacing = kSpacingShare * size;
    const ui::StudioThemeData *theme = ui::StudioTheme::find(place);
    // Black when neither a colour nor a theme is there.
    style.color = color.value_or(theme ? theme->colors.text : QColor(Qt::black));
    return style;
}

} // namespace lumivare
