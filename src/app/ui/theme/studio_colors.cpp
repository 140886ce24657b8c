/*
 * Supplies the two built-in colour sets as fresh values, which a caller may alter without
 * affecting later calls.
 */
#include "ui/theme/studio_colors.h"

namespace lumivare::ui {

namespace {
// fromRgba takes the alpha from the top byte; the QColor constructor for a QRgb would ignore it.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}
} // namespace

// A member left out of the list would compile and stay an invalid colour, so a new colour needs an
// entry in both sets.
StudioColors StudioColors::light()
{
    return {
        .background = argb(0xFFFFFFFF),
        .surface = argb(0xFFFFFFFF),
        .panel = argb(0xFFF3F3F3),
        .line = argb(0xFFE8E8E8),
        .text = argb(0xFF111111),
        .textMuted = argb(0xFF6E6E6E),
        .accent = argb(0xFF111111),
        .onAccent = argb(0xFFFFFFFF),
        .accentSoft = argb(0xFFEDEDED),
        .inverse = argb(0xFF111111),
        .onInverse = argb(0xFFFFFFFF),
        .ok = argb(0xFF2F7D4F),
        .warn = argb(0xFFA15C07),
        .danger = argb(0xFFC8352D),
    };
}

// The accent turns near-white here, so onAccent and onInverse turn dark. Surface and background
// differ, while the light set has white for both.
StudioColors StudioColors::dark()
{
    return {
        .background = argb(0xFF000000),
        .surface = argb(0xFF0B0B0B),
        .panel = argb(0xFF1A1A1A),
        .line = argb(0xFF262626),
        .text = argb(0xFFF5F5F5),
        .textMuted = argb(0xFF9B9B9B),
        .accent = argb(0xFFF5F5F5),
        .onAccent = argb(0xFF111111),
        .accentSoft = argb(0xFF262626),
        .inverse = argb(0xFFF5F5F5),
        .onInverse = argb(0xFF111111),
        .ok = argb(0xFF5BC489),
        .warn = argb(0xFFE5A645),
        .danger = argb(0xFFFF6B61),
    };
}

} // namespace lumivare::ui
