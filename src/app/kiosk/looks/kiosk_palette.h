#pragma once

#include <QColor>

namespace lumivare {

// The colours a look brings, by the roles of the studio theme's colour set (the kiosk controls
// turn it into one); the looks themselves hold no widget types.
struct KioskPalette {
    QColor background;
    QColor surface;
    QColor panel;
    QColor line;
    QColor text;
    QColor textMuted;
    QColor accent;
    QColor onAccent;
    QColor accentSoft;
    QColor inverse;
    QColor onInverse;
    QColor ok;
    QColor warn;
    QColor danger;

    bool operator==(const KioskPalette &other) const = default;
};

} // namespace lumivare
