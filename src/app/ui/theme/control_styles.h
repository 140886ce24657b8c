/*
 * Plain value types that describe how controls look, gathered in ControlStyles and filled by
 * buildControlStyles. Numbers and flags have defaults, but a QColor starts out invalid, so a look
 * made by hand has no colours until they are set. A theme stores the whole set by value, and
 * StudioStyle reads button fonts, icon size and tooltip delay from it.
 */
#pragma once

#include "ui/theme/text_styles.h"

#include <QColor>

namespace lumivare::ui {

// A declaration is enough, as the colours are passed by reference here.
struct StudioColors;

// The shapes and colours of the controls of a theme; sizes in logical pixels.
struct ButtonLook {
    // A minimum, so a taller content may exceed it.
    int minHeight = 36;
    int paddingH = 16;
    qreal radius = 4;
    QColor fill;   // invalid: no fill
    QColor border; // invalid: no border
    QColor foreground;
    TextStyle text;
};

// Two pairs: foreground belongs on background, onSelected on selected.
struct SegmentedLook {
    QColor background, selected, onSelected, border, foreground;
    qreal radius = 4;
};

struct SwitchLook {
    QColor thumbOn, thumbOff, trackOn, trackOff, outlineOn, outlineOff;
};

struct SliderLook {
    qreal trackHeight = 1.5;
    QColor active, inactive, thumb;
    qreal thumbRadius = 6;
    bool overlay = false;
};

struct ProgressLook {
    QColor indicator, track;
    bool roundedEnds = true;
};

struct ChipLook {
    QColor background, selected, border;
    bool checkMark = false;
    int paddingH = 8, paddingV = 0;
    qreal radius = 2;
    TextStyle text;
};

struct TextFieldLook {
    QColor fill, border, focusedBorder;
    qreal radius = 4;
    bool dense = false;
};

// The icon colour stands alone, while title and subtitle bring their colours inside their text
// styles.
struct ListTileLook {
    qreal radius = 2;
    QColor icon;
    TextStyle title, subtitle;
};

struct TopBarLook {
    QColor background, foreground;
    qreal scrolledElevation = 0;
    TextStyle title;
};

struct IconLook {
    int size = 20;
    int weight = 300;
    int opticalSize = 20;
    QColor color;
};

struct DividerLook {
    QColor color;
    qreal thickness = 1, space = 1;
};

struct MenuLook {
    QColor background, border;
    qreal radius = 4;
    qreal elevation = 2;
};

struct SheetLook {
    QColor background;
    qreal topRadius = 12;
    bool dragHandle = false;
    QColor handle;
};

// Holds a bare text size instead of a TextStyle, so the text colour comes from foreground.
struct SnackBarLook {
    QColor background, foreground;
    qreal textSize = 14;
    qreal radius = 4;
};

struct BadgeLook {
    QColor background, foreground;
};

struct DialogLook {
    QColor background;
    qreal radius = 4;
};

// The colours and text styles in here are copies. Changing a theme's colors or text afterwards
// does not reach them; the set has to be built again.
struct ControlStyles {
    ButtonLook filledButton, outlinedButton, textButton;
    SegmentedLook segmentedButton;
    // Shares the type of the other buttons, so code that handles a ButtonLook can take it too.
    ButtonLook floatingActionButton;
    SwitchLook switchLook;
    SliderLook slider;
    ProgressLook progress;
    ChipLook chip;
    TextFieldLook textField;
    ListTileLook listTile;
    TopBarLook topBar;
    IconLook icon;
    DividerLook divider;
    MenuLook popupMenu;
    SheetLook bottomSheet;
    SnackBarLook snackBar;
    BadgeLook badge;
    DialogLook dialog;
    int tooltipDelayMs = 400;
};

// radius: the corners of buttons and text fields; dialogs, menus and snack bars keep their own.
ControlStyles buildControlStyles(const StudioColors &colors, const TextStyles &text, bool kiosk, qreal radius);

} // namespace lumivare::ui
