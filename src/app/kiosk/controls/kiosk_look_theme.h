#pragma once

#include "kiosk/looks/kiosk_skin.h"
#include "ui/theme/studio_theme.h"

class QWidget;

namespace lumivare {

struct KioskPalette;
struct KioskTheme;

// A theme of a look's screens with the look's skin beside it: what a kiosk screen reads.
struct KioskLookTheme {
    ui::StudioThemeData theme;
    KioskSkin skin;
};

// The look's palette as the studio theme's colour set.
ui::StudioColors studioColorsOf(const KioskPalette &palette);

// The light touch theme of the look's screens: its palette (none: the default light one), the
// skin's body font and control radius.
KioskLookTheme screens(const KioskTheme &look);
// The theme of the shooting step: the dark touch theme with only the skin's body font for a look
// that shoots dark, else the screens theme.
KioskLookTheme shooting(const KioskTheme &look);

// Gives one part of the widget tree the theme and the skin (the root of the kiosk's scaled
// content, a shooting screen).
void applyKioskTheme(QWidget &root, const KioskLookTheme &look);

} // namespace lumivare
