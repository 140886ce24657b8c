/*
 * Derives the look of the controls from a theme's colours and type scale. The result depends on
 * the arguments alone, so a changed colour, text style or radius takes effect by building again.
 * The kiosk flag enlarges some controls and leaves others as they are, and the radius reaches the
 * filled, outlined and text buttons and the text fields. Initialisers name their members in the
 * order in which the structs declare them, as C++ requires.
 */
#include "ui/theme/control_styles.h"

#include "ui/theme/studio_colors.h"

namespace lumivare::ui {

ControlStyles buildControlStyles(const StudioColors &c, const TextStyles &text, bool kiosk, qreal radius)
{
    // A copy, so the changes below leave the type scale's own labelLarge untouched.
    TextStyle buttonText = text.labelLarge;
    buttonText.size = kiosk ? 14 : 13;
    buttonText.weight = 500;
    buttonText.letterSpacing = 0.2;
    buttonText.color = QColor(); // each button sets its own foreground

    // Shared by the filled and outlined buttons, which therefore line up when placed side by side.
    const int buttonHeight = kiosk ? 46 : 36;
    ControlStyles s;
    s.filledButton = {.minHeight = buttonHeight,
                      .paddingH = kiosk ? 24 : 16,
                      .radius = radius,
                      .fill = c.accent,
                      .border = QColor(),
                      .foreground = c.onAccent,
                      .text = buttonText};
    // The side padding is 24 in both variants, while the filled button has 24 in a kiosk theme and
    // 16 otherwise.
    s.outlinedButton = {.minHeight = buttonHeight,
                        .paddingH = 24,
                        .radius = radius,
                        .fill = c.panel,
                        .border = c.line,
                        .foreground = c.text,
                        .text = buttonText};
    TextStyle textButtonText = buttonText;
    // Takes back the 0.2 set for the other buttons; size and weight stay shared.
    textButtonText.letterSpacing = 0;
    // The height stays 36 in a kiosk theme too, where filled and outlined buttons grow to 46.
    s.textButton = {.minHeight = 36,
                    .paddingH = 12,
                    .radius = radius,
                    .fill = QColor(),
                    .border = QColor(),
                    .foreground = c.text,
                    .text = textButtonText};
    // The selected segment uses the inverse pair rather than the accent pair. Both built-in colour
    // sets give the two pairs equal values, but a custom set can tell them apart.
    s.segmentedButton = {.background = c.panel,
                         .selected = c.inverse,
                         .onSelected = c.onInverse,
                         .border = c.line,
                         .foreground = c.text,
                         .radius = 4};
    // Height and corners are fixed here: neither kiosk nor the radius argument changes them. The
    // text still follows kiosk through buttonText.
    s.floatingActionButton = {.minHeight = 56,
                              .paddingH = 16,
                              .radius = 4,
                              .fill = c.accent,
                              .border = QColor(),
                              .foreground = c.onAccent,
                              .text = buttonText};
    // The thumb lies on the track, so its colour when on is the one meant for use on the accent.
    s.switchLook = {.thumbOn = c.onAccent,
                    .thumbOff = c.textMuted,
                    .trackOn = c.accent,
                    .trackOff = c.surface,
                    .outlineOn = c.accent,
                    .outlineOff = c.line};
    s.slider = {.trackHeight = 1.5,
                .active = c.accent,
                .inactive = c.line,
                .thumb = c.accent,
                .thumbRadius = kiosk ? 7.0 : 6.0,
                .overlay = false};
    s.progress = {.indicator = c.accent, .track = c.accentSoft, .roundedEnds = true};
    s.chip = {.background = c.panel,
              .selected = c.accentSoft,
              .border = c.line,
              .checkMark = false,
              .paddingH = 8,
              .paddingV = 0,
              .radius = 2,
              .text = text.labelMedium};
    s.textField = {.fill = c.panel, .border = c.line, .focusedBorder = c.accent, .radius = radius, .dense = false};
    // Also a copy: it keeps the size and colour of bodyMedium and changes just the weight.
    TextStyle tileTitle = text.bodyMedium;
    tileTitle.weight = kiosk ? 400 : 500;
    // Kiosk tiles have square corners, whatever radius the theme has.
    s.listTile = {.radius = kiosk ? 0.0 : 2.0, .icon = c.textMuted, .title = tileTitle, .subtitle = text.bodySmall};
    s.topBar = {.background = c.background, .foreground = c.text, .scrolledElevation = 0, .title = text.titleLarge};
    s.icon = {.size = kiosk ? 22 : 20, .weight = 300, .opticalSize = 20, .color = c.text};
    s.divider = {.color = c.line, .thickness = 1, .space = 1};
    s.popupMenu = {.background = c.surface, .border = c.line, .radius = 4, .elevation = 2};
    // The handle colour is filled in for both variants; dragHandle carries the choice.
    s.bottomSheet = {.background = c.surface, .topRadius = 12, .dragHandle = kiosk, .handle = c.line};
    s.snackBar = {.background = c.inverse, .foreground = c.onInverse, .textSize = 14, .radius = 4};
    s.badge = {.background = c.accent, .foreground = c.onAccent};
    s.dialog = {.background = c.surface, .radius = 4};
    // In milliseconds; StudioStyle::styleHint hands it to Qt as the tooltip wake-up delay.
    s.tooltipDelayMs = 400;
    return s;
}

} // namespace lumivare::ui
