/*
 * Builds the text styles from one shared base: each function passes its defaults, and the caller's
 * options replace them where set.
 */
#include "kiosk/skins/xmas_text.h"

#include "kiosk/controls/kiosk_fonts.h"
#include "kiosk/skins/xmas_colors.h"

#include <algorithm>

namespace lumivare {

namespace Xmas {

namespace {

ui::TextStyle base(const QString &family, qreal size, QColor colour, qreal height, int weight, const Options &options)
{
    // Registers the fonts before a style that names their family is handed out.
    KioskFonts::ensureRegistered();
    ui::TextStyle style;
    style.family = family;
    style.size = size;
    style.color = options.color.value_or(colour);
    style.height = options.height.value_or(height);
    style.weight = options.weight.value_or(weight);
    return style;
}

} // namespace

ui::TextStyle script(qreal size, Options options)
{
    return base(KioskFonts::script, size, xmas::cream, 1.0, 400, options);
}

ui::TextStyle caps(qreal size, Options options)
{
    // Drops the caller's line height, so caps text keeps 1.2.
    options.height.reset();
    ui::TextStyle style = base(KioskFonts::sans, size, xmas::pine, 1.2, 700, options);
    style.letterSpacing = 0.14 * size;
    return style;
}

ui::TextStyle sans(qreal size, Options options)
{
    return base(KioskFonts::sans, size, xmas::pine, 1.4, 500, options);
}

ui::TextStyle serif(qreal size, Options options)
{
    // The requested weight goes only into the variation, while the style's own weight stays 900. A
    // weight of 600 at size 200 gives wght 600 and opsz 144, the upper limit.
    const int weightValue = options.weight.value_or(900);
    options.weight = 900;
    ui::TextStyle style = base(KioskFonts::serif, size, xmas::pine, 1.1, 900, options);
    style.letterSpacing = -0.02 * size;
    style.variations = {{QStringLiteral("wght"), qreal(weightValue)},
                        {QStringLiteral("opsz"), std::clamp<qreal>(size, 9, 144)}};
    return style;
}

} // namespace Xmas

} // namespace lumivare
