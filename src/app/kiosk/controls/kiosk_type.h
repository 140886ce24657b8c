#pragma once

#include "ui/theme/text_styles.h"

class QWidget;

namespace lumivare {

struct KioskSkin;

// The style in the skin's display font: family displayFont, weight 900, the axes "wght" 900, then
// "opsz" (the size clamped to 9..144), then the skin's own axes, and letter spacing -0.025 times
// the size. A style of size 0 counts as one without a size of its own: 14 stands in. Without a
// display font the style is returned as it is.
ui::TextStyle display(const KioskSkin &skin, const ui::TextStyle &style);
// The style in the skin's wordmark font at weight 400, else in its display font.
ui::TextStyle wordmarkStyle(const KioskSkin &skin, const ui::TextStyle &style);

// The kiosk text styles of a place: sizes, weights, line heights and letter spacing of the kiosk
// screens on the theme's body text, in the palette's text or muted colour; display and title in
// the skin's display font.
class KioskType {
public:
    static ui::TextStyle display(const QWidget *place);
    static ui::TextStyle title(const QWidget *place);
    static ui::TextStyle body(const QWidget *place);
    static ui::TextStyle bodyStrong(const QWidget *place);
    static ui::TextStyle small(const QWidget *place);
    static ui::TextStyle label(const QWidget *place);
};

} // namespace lumivare
