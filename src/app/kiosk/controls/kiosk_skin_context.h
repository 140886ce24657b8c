#pragma once

#include "kiosk/looks/kiosk_skin.h"

class QObject;
class QWidget;

namespace lumivare {

// The skin in force at a place of the widget tree, as the theme in force is found: the widget and
// its ancestors are searched upwards, and the first one that carries a skin or a theme decides.
// A theme applied without a skin, or no theme at all, gives the default skin, so screens outside
// a look still draw.
class KioskSkinContext {
public:
    static KioskSkin skin(const QWidget *place);
    // Sets the widget's skin (applyKioskTheme does it together with the theme).
    static void place(QWidget &owner, const KioskSkin &skin);
};

} // namespace lumivare
