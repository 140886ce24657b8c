/*
 * Turns a StudioThemeData into a QPalette and one style sheet string, which together give Qt
 * widgets their look. Both functions only read the theme and keep nothing between calls, so after
 * a theme change both have to be called again. Small helpers write colours and lengths as sheet
 * text, and buttonRules uses them for a button's four rules. The sheet depends on the order of its
 * rules: where two selectors are equally specific, the later one wins.
 */
#include "ui/theme/theme_style_sheet.h"

#include "ui/theme/studio_theme.h"

#include <QStringList>

#include <cmath>

namespace lumivare::ui {

namespace {

// Hover and press tint a control with its own foreground, as state layers do.
constexpr qreal kHoverTint = 0.08;
constexpr qreal kPressTint = 0.10;

QString css(const QColor &color)
{
    // An unset fill is an invalid QColor, whose name would come out as black, so it is caught
    // first.
    if (!color.isValid())
        return QStringLiteral("transparent");
    // HexRgb leaves alpha out, so only opaque colours may take this form. Black at alpha 128
    // becomes rgba(0, 0, 0, 128), with alpha counted up to 255.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString px(qreal value)
{
    // Four significant digits keep halves: 8.5 gives 8.5px and 20.0 gives 20px. Lengths must stay
    // well below 10000, where exponent notation would begin.
    return QString::number(value, 'g', 4) + QStringLiteral("px");
}

// The colour of base with over laid on top at the given opacity; an invalid base is clear.
QColor tinted(const QColor &base, const QColor &over, qreal amount)
{
    // With nothing beneath to mix with, the tint itself is made see-through: 0.08 gives the
    // foreground at 8 percent opacity.
    if (!base.isValid()) {
        QColor result = over;
        result.setAlphaF(float(amount));
        return result;
    }
    // Each channel moves the given share of the way to the other colour: from 200 to 0 at 0.08
    // gives 200 - 16 = 184. Alpha stays that of base, so a valid base with alpha 0 stays
    // invisible.
    auto mix = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
    return QColor(mix(base.red(), over.red()), mix(base.green(), over.green()), mix(base.blue(), over.blue()),
                  base.alpha());
}

// Writes the normal, hover, pressed and disabled rules of one selector, and the order counts: a
// pressed button is usually hovered too, and shows the press tint because that rule comes later.
QString buttonRules(const QString &selector, const ButtonLook &look, const StudioColors &colors)
{
    // A style sheet's min-height leaves out the border, so the 1px lines above and below are taken
    // off: a bordered look 40 high gets 38px and still measures 40.
    const int borderWidth = look.border.isValid() ? 1 : 0;
    QStringList rules;
    rules << QStringLiteral("%1 { background: %2; color: %3; border: %4; border-radius: %5; "
                            "padding: 0 %6; min-height: %7; }")
                 .arg(selector, css(look.fill), css(look.foreground),
                      borderWidth ? QStringLiteral("1px solid ") + css(look.border) : QStringLiteral("none"),
                      px(look.radius), px(look.paddingH), px(look.minHeight - 2 * borderWidth));
    rules << QStringLiteral("%1:hover { background: %2; }")
                 .arg(selector, css(tinted(look.fill, look.foreground, kHoverTint)));
    rules << QStringLiteral("%1:pressed { background: %2; }")
                 .arg(selector, css(tinted(look.fill, look.foreground, kPressTint)));
    rules << QStringLiteral("%1:disabled { color: %2; }").arg(selector, css(colors.textMuted));
    return rules.join('\n');
}

} // namespace

// Sets the same roles in all three colour groups, so none of them falls back to a default in an
// inactive window or on a disabled widget. Active and inactive colours are equal, so losing focus
// doesn't change the look.
QPalette themePalette(const StudioThemeData &theme)
{
    const StudioColors &c = theme.colors;
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? c.textMuted : c.text;
        palette.setColor(group, QPalette::Window, theme.pageBackground);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, c.surface);
        palette.setColor(group, QPalette::AlternateBase, c.panel);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, c.textMuted);
        palette.setColor(group, QPalette::Button, c.panel);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, c.onInverse);
        palette.setColor(group, QPalette::Highlight, disabled ? c.line : c.accent);
        palette.setColor(group, QPalette::HighlightedText, disabled ? c.textMuted : c.onAccent);
        palette.setColor(group, QPalette::Link, c.accent);
        palette.setColor(group, QPalette::LinkVisited, c.accent);
        palette.setColor(group, QPalette::ToolTipBase, c.inverse);
        palette.setColor(group, QPalette::ToolTipText, c.onInverse);
        // Styles draw frame edges and shadows from these five roles; left unset, they would keep
        // default colours beside the theme's.
        palette.setColor(group, QPalette::Light, c.surface);
        palette.setColor(group, QPalette::Midlight, c.panel);
        palette.setColor(group, QPalette::Mid, c.line);
        palette.setColor(group, QPalette::Dark, c.textMuted);
        palette.setColor(group, QPalette::Shadow, c.line);
    }
    return palette;
}

QString themeStyleSheet(const StudioThemeData &theme)
{
    const StudioColors &c = theme.colors;
    const ControlStyles &s = theme.controls;
    QStringList sheet;

    // The plain selector also matches buttons with a variant, so it has to come first.
    // QPushButton:hover and QPushButton[variant="filled"] are equally specific, and the second
    // wins only by its later place.
    sheet << buttonRules(QStringLiteral("QPushButton"), s.outlinedButton, c);
    sheet << buttonRules(QStringLiteral("QPushButton[variant=\"filled\"]"), s.filledButton, c);
    // Without this a disabled filled button would keep its full fill, because buttonRules changes
    // only the text colour for that state.
    sheet << QStringLiteral("QPushButton[variant=\"filled\"]:disabled { background: %1; }").arg(css(c.panel));
    sheet << buttonRules(QStringLiteral("QPushButton[variant=\"text\"]"), s.textButton, c);
    sheet << buttonRules(QStringLiteral("QPushButton[variant=\"fab\"]"), s.floatingActionButton, c);

    const SegmentedLook &segment = s.segmentedButton;
    // Height and text style are borrowed from the outlined button. The fields must follow the
    // order in which ButtonLook declares them, as designated initialisers demand.
    sheet << buttonRules(QStringLiteral("QPushButton[variant=\"segment\"]"),
                         ButtonLook{.minHeight = s.outlinedButton.minHeight,
                                    .paddingH = 12,
                                    .radius = segment.radius,
                                    .fill = segment.background,
                                    .border = segment.border,
                                    .foreground = segment.foreground,
                                    .text = s.outlinedButton.text},
                         c);
    // As specific as the segment's hover and pressed rules and placed after them, so a checked
    // segment keeps its selected fill under the pointer.
    sheet << QStringLiteral("QPushButton[variant=\"segment\"]:checked { background: %1; color: %2; }")
                 .arg(css(segment.selected), css(segment.onSelected));

    const ChipLook &chip = s.chip;
    const int chipHeight = 32; // the standard chip height
    sheet << QStringLiteral("QPushButton[variant=\"chip\"] { background: %1; color: %2; border: 1px solid %3; "
                            "border-radius: %4; padding: %5 %6; min-height: %7; }")
                 .arg(css(chip.background), css(c.text), css(chip.border), px(chip.radius), px(chip.paddingV),
                      px(chip.paddingH), px(chipHeight - 2));
    sheet << QStringLiteral("QPushButton[variant=\"chip\"]:checked { background: %1; }").arg(css(chip.selected));

    const TextFieldLook &field = s.textField;
    sheet << QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                            "border-radius: %4; padding: 8px 12px; selection-background-color: %5; "
                            "selection-color: %6; }")
                 .arg(css(field.fill), css(c.text), css(field.border), px(field.radius), css(c.accent),
                      css(c.onAccent));
    // Focus changes the border's colour and not its width, so the text doesn't shift when a field
    // gains focus.
    sheet << QStringLiteral("QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border-color: %1; }")
                 .arg(css(field.focusedBorder));
    sheet << QStringLiteral("QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled { color: %1; }")
                 .arg(css(c.textMuted));

    const SliderLook &slider = s.slider;
    // Style sheet lengths are whole pixels: the track rounds up so it never vanishes.
    const int track = int(std::ceil(slider.trackHeight));
    const int thumb = int(std::lround(slider.thumbRadius * 2));
    sheet << QStringLiteral("QSlider::groove:horizontal { height: %1; background: %2; border: none; }")
                 .arg(px(track), css(slider.inactive));
    sheet << QStringLiteral("QSlider::sub-page:horizontal { background: %1; }").arg(css(slider.active));
    sheet << QStringLiteral("QSlider::add-page:horizontal { background: %1; }").arg(css(slider.inactive));
    // The negative margin lets the handle stand out past the groove on both sides: thumb 20 and
    // track 4 give -(20 - 4) / 2 = -8px, and a radius of 10px makes the square a circle.
    sheet << QStringLiteral("QSlider::handle:horizontal { background: %1; width: %2; height: %2; "
                            "margin: %3 0; border-radius: %4; }")
                 .arg(css(slider.thumb), px(thumb), px(-(thumb - track) / 2.0), px(thumb / 2.0));
    sheet << QStringLiteral("QSlider::groove:vertical { width: %1; background: %2; border: none; }")
                 .arg(px(track), css(slider.inactive));
    // The parts swap roles against the horizontal slider: a vertical slider has its minimum at the
    // bottom by default, so the filled part lies below the handle, which is add-page.
    sheet << QStringLiteral("QSlider::add-page:vertical { background: %1; }").arg(css(slider.active));
    sheet << QStringLiteral("QSlider::sub-page:vertical { background: %1; }").arg(css(slider.inactive));
    sheet << QStringLiteral("QSlider::handle:vertical { background: %1; width: %2; height: %2; "
                            "margin: 0 %3; border-radius: %4; }")
                 .arg(css(slider.thumb), px(thumb), px(-(thumb - track) / 2.0), px(thumb / 2.0));

    const ProgressLook &progress = s.progress;
    const int bar = 4; // the standard linear track height; fully rounded ends
    // Equal least and greatest heights pin the bar to 4px whatever the layout offers, and rounded
    // ends take half of that, 2px.
    sheet << QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %2; min-height: %3; "
                            "max-height: %3; color: transparent; }")
                 .arg(css(progress.track), px(progress.roundedEnds ? bar / 2.0 : 0), px(bar));
    sheet << QStringLiteral("QProgressBar::chunk { background: %1; border-radius: %2; }")
                 .arg(css(progress.indicator), px(progress.roundedEnds ? bar / 2.0 : 0));

    const MenuLook &menu = s.popupMenu;
    sheet << QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: %4; "
                            "padding: 4px 0; }")
                 .arg(css(menu.background), css(c.text), css(menu.border), px(menu.radius));
    sheet << QStringLiteral("QMenu::item { padding: 6px 16px; background: transparent; }");
    sheet << QStringLiteral("QMenu::item:selected { background: %1; }").arg(css(c.panel));
    sheet << QStringLiteral("QMenu::item:disabled { color: %1; }").arg(css(c.textMuted));
    sheet << QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: 4px 0; }").arg(css(c.line));

    sheet << QStringLiteral("QToolTip { background: %1; color: %2; border: none; padding: 4px 8px; }")
                 .arg(css(c.inverse), css(c.onInverse));
    sheet << QStringLiteral("QDialog { background: %1; }").arg(css(s.dialog.background));

    const DividerLook &divider = s.divider;
    // This rule fixes the height and the next one the width. Least and greatest are equal, so a
    // layout can't stretch the line.
    sheet << QStringLiteral("QFrame[frameShape=\"4\"] { border: none; background: %1; min-height: %2; "
                            "max-height: %2; }")
                 .arg(css(divider.color), px(divider.thickness));
    sheet << QStringLiteral("QFrame[frameShape=\"5\"] { border: none; background: %1; min-width: %2; "
                            "max-width: %2; }")
                 .arg(css(divider.color), px(divider.thickness));
    return sheet.join('\n');
}

} // namespace lumivare::ui
