#pragma once

#include <QColor>

namespace lumivare::ui {

// The named colours of a theme. The design is monochrome: black or near-white for the accent,
// greys for surfaces and lines, colour only for state.
struct StudioColors {
    QColor background; // page and top bar
    QColor surface;    // sheets, dialogs, menus
    QColor panel;      // filled fields, chips, outlined buttons, raised areas
    QColor line;       // outlines, dividers, inactive slider track
    QColor text;       // main text and icons
    QColor textMuted;  // secondary text, list icons
    QColor accent;     // active controls, sliders, progress, focused borders
    QColor onAccent;   // text and icons on the accent
    QColor accentSoft; // selected chips, containers, progress track
    QColor inverse;    // selected segment, snack bar
    QColor onInverse;  // text on the inverse colour
    QColor ok;         // success (connected, ready)
    QColor warn;       // waiting, attention, rating stars
    QColor danger;     // errors

    // The two built-in sets of the studio screens.
    static StudioColors light();
    static StudioColors dark();

    bool operator==(const StudioColors &other) const = default;
};

} // namespace lumivare::ui
